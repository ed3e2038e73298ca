#!/usr/bin/env bash
# The real program on a fresh data folder: first start through its dialog, the
# main window with the sample slides and a photograph of it; then, with the mouse,
# the second and the third thumbnail are clicked (the preview must show each) and
# the first, no longer the current one, is double-clicked (the editor must open on
# that slide); the editor is closed and the program ends normally.
#   e2e_erststart.sh LUMADECK_BINARY WORK_DIR
set -euo pipefail
SELF="$(realpath "$0")"
SRC="$(cd "$(dirname "$SELF")/../.." && pwd)"
source "$SRC/tests/common/e2e.sh"

# Where the thumbnails are in the main window at its first-start size, from its top
# left corner: the picture of the first one (288 x 162, one cell per row) and the
# height of a row.
ZELLE_LINKS=6; ZELLE_OBEN=285; ZEILE=170; TMB_BREIT=288; TMB_HOCH=162
# In the editor (at its stored zoom of 50 %) the slide starts here; a point of the
# slide's plain background, in slide pixels.
FOLIE_LINKS=9; FOLIE_OBEN=37; FOLIE_X=200; FOLIE_Y=540; EDITOR_SCHLIESSEN_X=644; EDITOR_SCHLIESSEN_Y=14

inner() {
  local bin="$1" home="$2" shot="$3"
  erster_start "$bin" "$home" "Testfirma Nord"
  fotografiere_gemalt "$HAUPTFENSTER" "$shot"

  # The sample slides in the order the thumbnail list shows them.
  local -a bilder=()
  local tmb
  for tmb in $(find "$home/Filialen/Standard/Thumbnail" -maxdepth 1 -name 'tmb_*.bmp' -printf '%f\n' | sort); do
    tmb="${tmb#tmb_}"
    bilder+=("$home/Filialen/Standard/${tmb%.bmp}.jpg")
  done
  [ "${#bilder[@]}" -ge 3 ] || fail "the first start gave ${#bilder[@]} sample slides, the road needs three"

  eval "$(xdotool getwindowgeometry --shell "$HAUPTFENSTER")"
  local wx=$X wy=$Y
  vorschau_mitte "$HAUPTFENSTER"
  local vx=$VX vy=$VY
  # The middle of a picture is plain background in every sample slide.
  mitte() { farbe_bei "$1" "$(($(identify -format '%w' "$1") / 2))" "$(($(identify -format '%h' "$1") / 2))" 10; }
  local gesehen i
  gesehen="$(warte_farbe "$vx" "$vy" "$(mitte "${bilder[0]}")")" \
    || fail "the preview shows $gesehen, not the first slide $(basename "${bilder[0]}") ($(mitte "${bilder[0]}"))"
  for i in 1 2; do
    xdotool mousemove $((wx + ZELLE_LINKS + TMB_BREIT / 2)) $((wy + ZELLE_OBEN + i * ZEILE + TMB_HOCH / 2)) click 1
    gesehen="$(warte_farbe "$vx" "$vy" "$(mitte "${bilder[$i]}")")" \
      || fail "after a click on thumbnail $((i + 1)) the preview shows $gesehen, not $(basename "${bilder[$i]}") ($(mitte "${bilder[$i]}"))"
  done

  # A double click on the first thumbnail, while the third is the current one.
  xdotool mousemove $((wx + ZELLE_LINKS + TMB_BREIT / 2)) $((wy + ZELLE_OBEN + TMB_HOCH / 2)) click --repeat 2 --delay 80 1
  local ed
  ed="$(warte_fenster 'Bilddatei bearbeiten')" || fail "a double click on the first thumbnail opened no editor"
  eval "$(xdotool getwindowgeometry --shell "$ed")"
  local soll
  soll="$(farbe_bei "${bilder[0]}" "$FOLIE_X" "$FOLIE_Y" 10)"
  gesehen="$(warte_farbe $((X + FOLIE_LINKS + FOLIE_X / 2)) $((Y + FOLIE_OBEN + FOLIE_Y / 2)) "$soll")" \
    || fail "the editor shows $gesehen, not the double-clicked slide $(basename "${bilder[0]}") ($soll)"
  # Nothing changed: "Schließen" asks nothing.
  xdotool mousemove $((X + EDITOR_SCHLIESSEN_X)) $((Y + EDITOR_SCHLIESSEN_Y)) click 1
  warte_weg "$ed" || fail "the editor did not close"
  beende "$LUMADECK_PID"
}
innen "$@"

braucht xvfb-run xdotool xprop xwininfo import identify convert
BIN="$(realpath "$1")"
WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK/home"
export FOTO="$WORK/fehler.png"
shot="$WORK/hauptfenster.png"
im_display "$BIN" "$WORK/home" "$shot"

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
dat="$WORK/home/Filialen/Filialen.dat"
grep -q '^BilderDir1=.*/Filialen/Standard/' "$dat" || fail "first branch missing"
grep -q '^Bez1=Testfirma Nord' "$dat" || fail "the first branch is not named after the company"
# Its target is named and off until the configuration gives it the scale's share.
grep -q '^Bez1_1=Waage 1' "$dat" && grep -q '^Aktiv1_1=0' "$dat" || fail "the first branch's target: $(grep '1_1=' "$dat" | tr -d '\r' | tr '\n' ' ')"
[ -d "$WORK/home/Bibliothek/Standard" ] || fail "library folder missing"
grep -q '^Standard=Standard' "$WORK/home/Daten/Bib_Hintergrund.dat" || fail "library list without the company line"

# The sample slides, when the build has rendered them.
share="$(dirname "$(dirname "$BIN")")/share/Beispiele"
beispiele=0
if [ -d "$share" ]; then beispiele=$(find "$share" -maxdepth 1 -name '*.ftv' | wc -l); fi
kopiert=$(find "$WORK/home/Filialen/Standard" -maxdepth 1 -name '*.ftv' | wc -l)
[ "$kopiert" -eq "$beispiele" ] || fail "$kopiert of $beispiele sample slides copied"
grep -q "^BilderAnz1=$beispiele" "$dat" || fail "image count of the first branch"

# The thumbnail column shows the first image set: a point of its thumbnail on the
# screen has the colour of the same point in the thumbnail file.
tmb="$(find "$WORK/home/Filialen/Standard/Thumbnail" -maxdepth 1 -name 'tmb_*.bmp' | sort | head -n1)"
farben_gleich "$(farbe_bei "$tmb" 140 120 0)" "$(farbe_bei "$shot" $((ZELLE_LINKS + 140)) $((ZELLE_OBEN + 120)) 0)" 12 \
  || fail "thumbnail column shows $(farbe_bei "$shot" $((ZELLE_LINKS + 140)) $((ZELLE_OBEN + 120)) 0) where $(basename "$tmb") has $(farbe_bei "$tmb" 140 120 0)"
# The editor opened on a slide and closed unchanged.
[ "$(find "$WORK/home/Filialen/Standard" -maxdepth 1 -name '*.ftv' | wc -l)" -eq "$beispiele" ] || fail "closing the editor added a slide"
echo "first start ok: $beispiele sample slides, screenshot $size, thumbnails chosen with the mouse"
