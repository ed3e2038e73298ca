#!/usr/bin/env bash
# The real program on a fresh data folder: first start through its dialog, the
# main window with the sample slides, a screenshot, and a normal end.
#   e2e_erststart.sh LUMADECK_BINARY WORK_DIR
set -euo pipefail
BIN="$1"
WORK="$2"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$WORK"
mkdir -p "$WORK/home"
unset QT_QPA_PLATFORM

LUMADECK_FIRMA="Testfirma Nord" "$SRC/scripts/screenshot.sh" "$BIN" "$WORK/hauptfenster.png" "$WORK/home"

fail() { echo "FAIL: $*" >&2; exit 1; }
ini="$WORK/home/Lumadeck.ini"
[ -s "$WORK/hauptfenster.png" ] || fail "no screenshot"
size="$(identify -format '%wx%h' "$WORK/hauptfenster.png")"
[ "$size" != "1x1" ] || fail "empty screenshot"
grep -q '^Firmenname=Testfirma Nord' "$ini" || fail "company name not written"
grep -q '^FirstStart=0' "$ini" || fail "first start not marked done"
# Written by the end of the program, not by the first start.
grep -q '^Breit=' "$ini" || fail "window size not written at the end"
grep -q '^FilialeWahl=0' "$ini" || fail "selected branch not written at the end"
grep -q '^BilderDir1=.*/Filialen/Standard/' "$WORK/home/Filialen/Filialen.dat" || fail "first branch missing"
[ -d "$WORK/home/Bibliothek/Standard" ] || fail "library folder missing"
grep -q '^Standard=Standard' "$WORK/home/Daten/Bib_Hintergrund.dat" || fail "library list without the company line"

# The sample slides, when the build has rendered them.
share="$(dirname "$(dirname "$BIN")")/share/Beispiele"
beispiele=0
if [ -d "$share" ]; then beispiele=$(find "$share" -maxdepth 1 -name '*.ftv' | wc -l); fi
kopiert=$(find "$WORK/home/Filialen/Standard" -maxdepth 1 -name '*.ftv' | wc -l)
[ "$kopiert" -eq "$beispiele" ] || fail "$kopiert of $beispiele sample slides copied"
grep -q "^BilderAnz1=$beispiele" "$WORK/home/Filialen/Filialen.dat" || fail "image count of the first branch"
echo "first start ok: $beispiele sample slides, screenshot $size"
