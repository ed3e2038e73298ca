#!/usr/bin/env bash
# The real program on a fresh data folder: first start through its dialog, the
# main window with the sample slides, a screenshot, and a normal end.
#   e2e_erststart.sh LUMADECK_BINARY WORK_DIR
set -euo pipefail
BIN="$1"
WORK="$2"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"
source "$SRC/tests/common/e2e.sh"
braucht xvfb-run xdotool import identify convert
rm -rf "$WORK"
mkdir -p "$WORK/home"
unset QT_QPA_PLATFORM

shot="$WORK/hauptfenster.png"
LUMADECK_FIRMA="Testfirma Nord" "$SRC/scripts/screenshot.sh" "$BIN" "$shot" "$WORK/home"

ini="$WORK/home/Lumadeck.ini"
[ -s "$shot" ] || fail "no screenshot"
# A first start opens the main window at its default size.
size="$(identify -format '%wx%h' "$shot")"
[ "$size" = "1280x1024" ] || fail "main window is $size, not 1280x1024"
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

# The thumbnail column shows the first image set: a point of its thumbnail on the
# screen has the colour of the same point in the thumbnail file (the first cell's
# picture starts at 6,285 below the top band, the branch list and the tool bar).
if [ "$beispiele" -gt 0 ]; then
  tmb="$(find "$WORK/home/Filialen/Standard/Thumbnail" -maxdepth 1 -name 'tmb_*.bmp' | sort | head -n1)"
  rgb() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
  read -r r1 g1 b1 <<<"$(rgb "$tmb" 140 120)"
  read -r r2 g2 b2 <<<"$(rgb "$shot" $((6 + 140)) $((285 + 120)))"
  for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
    [ "${d#-}" -le 12 ] || fail "thumbnail column shows $r2,$g2,$b2 where $(basename "$tmb") has $r1,$g1,$b1"
  done
fi
echo "first start ok: $beispiele sample slides, screenshot $size"
