#!/usr/bin/env bash
# The real program on a fresh data folder: first start, "Neues Bild..." with the
# single-colour background chosen in the new-image dialog, a text field inserted and
# dragged with the mouse, its text changed in the text dialog, a library picture
# inserted through the picker, an arrow with a circle at its start and a yellow end
# colour, saved and the editor closed; then the saved slide is opened again from the
# main window ("Bearbeiten..."), a picture clicked without a drag and closed (no
# question); opened a third time, changed, and closed with "Ja" while its folder
# cannot be written (the editor stays open), and the program ends. The image set,
# the dragged position, the text, the picture, the arrow's colours and the branch's
# image count are read back from the files.
#   e2e_editor.sh LUMADECK_BINARY LUMADECK_CLI WORK_DIR
set -euo pipefail
BIN="$1"
CLI="$2"
WORK="$3"
SELF="$(realpath "$0")"
source "$(dirname "$SELF")/../common/e2e.sh"
TITEL='^BRENNWICK Factory - Lumadeck$'
TEXT="Frische Brezeln 42"

# Runs inside the virtual display. Positions are relative to the windows, whose
# layout is fixed by the program's own settings (editor at 50 %).
inner() {
  local home="$1"
  erster_start "$BIN" "$home" "Testfirma Editor"
  local pid=$LUMADECK_PID wnd=$HAUPTFENSTER ed
  trap 'kill "$pid" 2>/dev/null || true' RETURN
  sleep 1
  # "Neues Bild...": the first button of the image tool bar.
  xdotool mousemove --window "$wnd" 19 260 click 1
  # The new-image dialog (same caption as the main window): "einfarbiger Hintergrund"
  # by the keyboard (the focus starts on the first choice), then Tab to "Ok".
  local neu
  xdotool mousemove 1295 1055
  neu="$(warte_dialog "$TITEL")" || fail "the new-image dialog did not appear"
  xdotool windowfocus --sync "$neu" 2>/dev/null || true
  sleep 0.5
  xdotool key Down space Tab Tab space
  ed="$(timeout 60 xdotool search --sync --onlyvisible --name 'Bilddatei bearbeiten' | head -n1)" \
    || fail "the editor did not open"
  sleep 1
  # "Einfügen" drops down the insert menu; its first entry is "Textfeld".
  xdotool mousemove --window "$ed" 37 14 click 1
  warte_menue "$pid" 1 || fail "the insert menu did not open"
  xdotool key Down Return
  sleep 1
  # The text field lies at (25, 25)-(275, 125); the slide starts 9, 37 inside the
  # window at 50 %. Grab its middle and drag it 200, 150 screen pixels.
  local x=$((9 + 75)) y=$((37 + 37))
  xdotool mousemove --window "$ed" "$x" "$y" mousedown 1
  for i in $(seq 1 10); do
    xdotool mousemove --window "$ed" $((x + i * 20)) $((y + i * 15))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
  # A double-click on the text field opens the text dialog (caption: the program's
  # title) with the cursor in the text: replace it, Tab out of the text, Return is OK.
  # The field now lies at (425, 325)-(675, 425); its middle is 275, 187 inside the slide.
  xdotool mousemove --window "$ed" $((9 + 275)) $((37 + 187)) click --repeat 2 --delay 80 1
  xdotool mousemove 1295 1055
  local txt
  txt="$(warte_dialog "$TITEL")" || fail "the text dialog did not open"
  xdotool windowfocus --sync "$txt" 2>/dev/null || true
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$TEXT"
  xdotool key Tab Return
  warte_weg "$txt" || fail "the text dialog did not close"
  sleep 0.5
  # "Einfügen" -> "Bild" -> "aus Bibliothek...": the picker in picture mode.
  xdotool mousemove --window "$ed" 37 14 click 1
  warte_menue "$pid" 1 || fail "the insert menu did not open"
  xdotool key Down Down Right
  warte_menue "$pid" 2 || fail "the submenu \"Bild\" did not open"
  xdotool key Return
  local wahl
  wahl="$(warte_dialog 'Bibliotheksbild wählen')" || fail "the library picker did not open"
  xdotool windowfocus --sync "$wahl" 2>/dev/null || true
  sleep 0.5
  # The section list has the focus: the second section ("Schilder"), Tab into its
  # pictures (the first is selected), one to the right ("Neu"), Return is OK.
  xdotool key Down
  sleep 1
  xdotool key Tab Right Return
  warte_weg "$wahl" || fail "the library picker did not close"
  sleep 1
  # "Einfügen" -> "Pfeil" with the mouse: an arrow from (100, 400) to (400, 400).
  xdotool mousemove --window "$ed" 37 14 click 1
  warte_menue "$pid" 1 || fail "the insert menu did not open"
  sleep 0.5
  xdotool mousemove --window "$ed" 50 101 click 1
  sleep 1
  # A double-click on the line opens the arrow dialog: line width 1, start "Kreis"
  # of size 30, end colour yellow (the line stays black), OK.
  xdotool mousemove --window "$ed" $((9 + 125)) $((37 + 200)) click --repeat 2 --delay 80 1
  xdotool mousemove 1295 1055
  local pf
  pf="$(warte_dialog "$TITEL")" || fail "the arrow dialog did not open"
  xdotool windowfocus --sync "$pf" 2>/dev/null || true
  sleep 1
  xdotool mousemove --window "$pf" 130 290 click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "1"
  xdotool key Return
  xdotool mousemove --window "$pf" 170 446 click 1
  sleep 0.5
  xdotool type --delay 20 "K"
  xdotool key Return
  sleep 0.3
  xdotool mousemove --window "$pf" 312 446 click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "30"
  xdotool key Return
  xdotool mousemove --window "$pf" 240 376 click 1
  sleep 0.5
  xdotool type --delay 20 "Yellow"
  xdotool key Return
  sleep 0.3
  xdotool mousemove --window "$pf" 252 551 click 1
  warte_weg "$pf" || fail "the arrow dialog did not close"
  sleep 0.5
  # "Speichern", then "Schließen" (saved: no question).
  xdotool mousemove --window "$ed" 569 14 click 1
  sleep 2
  xdotool mousemove --window "$ed" 644 14 click 1
  warte_weg "$ed" || fail "the editor did not close"
  sleep 1

  # The saved slide again, from the main window: its thumbnail is selected after the
  # save, "Bearbeiten..." is the second button of the image tool bar. The editor must
  # open (the element classes are known to the program) and no error box may appear.
  local ftv vorher
  ftv="$(find "$home/Filialen/Standard" -maxdepth 1 -name '2*.ftv' | head -n1)"
  [ -n "$ftv" ] || fail "the editor saved no slide document"
  vorher="$(md5sum <"$ftv")"
  xdotool mousemove --window "$wnd" 53 260 click 1
  xdotool mousemove 1295 1055
  local ed2="" fremd=""
  for _ in $(seq 1 240); do
    ed2="$(xdotool search --onlyvisible --name 'Bilddatei bearbeiten' 2>/dev/null | head -n1 || true)"
    fremd="$(dialoge "$TITEL" | head -n1)"
    [ -n "$ed2" ] || [ -n "$fremd" ] && break
    sleep 0.5
  done
  [ -z "$fremd" ] || fail "a message box appeared instead of the editor: $(xdotool getwindowname "$fremd")"
  [ -n "$ed2" ] || fail "\"Bearbeiten...\" did not open the saved slide"
  # An error of a later step (a picture that does not load) would come as a box now.
  sleep 2
  fremd="$(dialoge "$TITEL" | head -n1)"
  [ -z "$fremd" ] || fail "a message box appeared over the opened slide"
  xdotool search --onlyvisible --name 'Bilddatei bearbeiten' 2>/dev/null | grep -qx "$ed2" || fail "the editor closed by itself"
  # A click on the picture (at 25, 25, off the grid of 10) without dragging only
  # selects it: "Schließen" then asks nothing and the slide stays as it was.
  xdotool mousemove --window "$ed2" $((9 + 132)) $((37 + 87)) click 1
  sleep 1
  xdotool mousemove --window "$ed2" 644 14 click 1
  warte_weg "$ed2" || fail "the editor of the saved slide did not close (a click without a drag changed the slide?)"
  [ "$(md5sum <"$ftv")" = "$vorher" ] || fail "opening, clicking and closing changed the slide document"
  sleep 1

  # Once more, the text field dragged a little, and the branch's folder made
  # unwritable: "Schließen", "Ja" -> the save fails, the error is shown and the
  # editor stays open with the slide.
  xdotool mousemove --window "$wnd" 53 260 click 1
  xdotool mousemove 1295 1055
  local ed3
  ed3="$(warte_fenster 'Bilddatei bearbeiten')" || fail "\"Bearbeiten...\" did not open the slide a third time"
  sleep 2
  x=$((9 + 275)); y=$((37 + 187))
  xdotool mousemove --window "$ed3" "$x" "$y" mousedown 1
  for i in $(seq 1 5); do
    xdotool mousemove --window "$ed3" $((x + i * 10)) "$y"
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
  local ordner="$home/Filialen/Standard"
  chmod a-w "$ordner"
  # The superuser writes into read-only folders: then no folder stands there at all.
  if touch "$ordner/.probe" 2>/dev/null; then
    rm -f "$ordner/.probe"
    chmod u+w "$ordner"
    mv "$ordner" "$ordner.weg"
    : >"$ordner"
  fi
  xdotool mousemove --window "$ed3" 644 14 click 1
  local frage
  frage="$(warte_dialog "$TITEL")" || fail "closing the changed slide asked nothing"
  # "Ja" is the question's default button.
  xdotool windowfocus --sync "$frage" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
  local meldung
  meldung="$(warte_dialog "$TITEL" "$frage")" || fail "the failed save showed no error"
  sleep 1
  fenster 'Bilddatei bearbeiten' | grep -qx "$ed3" || fail "the editor closed although the save failed"
  xdotool windowfocus --sync "$meldung" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
  warte_weg "$meldung" || fail "the error box did not close"
  sleep 1
  fenster 'Bilddatei bearbeiten' | grep -qx "$ed3" || fail "the editor closed after the error box"
  # The folder back: the same question now saves and closes.
  if [ -f "$ordner" ]; then rm -f "$ordner"; mv "$ordner.weg" "$ordner"; fi
  chmod u+w "$ordner"
  xdotool mousemove --window "$ed3" 644 14 click 1
  frage="$(warte_dialog "$TITEL")" || fail "closing the unsaved slide asked nothing"
  xdotool windowfocus --sync "$frage" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
  warte_weg "$ed3" || fail "the editor did not close after a save that worked"
  [ "$(md5sum <"$ftv")" != "$vorher" ] || fail "the moved text field was not saved"
  sleep 1
  beende "$pid"
}
if [ "${1:-}" = "--inner" ]; then
  BIN="$2"; CLI="$3"; shift 3
  inner "$@"
  exit $?
fi

braucht xvfb-run xdotool xprop xwininfo import identify md5sum
rm -rf "$WORK"
mkdir -p "$WORK/home"
export FOTO="$WORK/fehler.png"
im_display "$BIN" "$CLI" "$WORK/home"

ordner="$WORK/home/Filialen/Standard"
neu="$(find "$ordner" -maxdepth 1 -name '2*.ftv' | head -n1)"
[ -n "$neu" ] || fail "no new slide document in $ordner"
name="$(basename "$neu" .ftv)"
for f in "$ordner/$name.jpg" "$ordner/Thumbnail/tmb_$name.bmp" "$ordner/UC3S/$name.bmp"; do
  [ -s "$f" ] || fail "missing $f"
done
[ "$(identify -format '%wx%h' "$ordner/$name.jpg")" = "1921x1081" ] || fail "JPEG size $(identify -format '%wx%h' "$ordner/$name.jpg")"
[ "$(identify -format '%wx%h' "$ordner/Thumbnail/tmb_$name.bmp")" = "288x162" ] || fail "thumbnail size"
[ "$(identify -format '%wx%h' "$ordner/UC3S/$name.bmp")" = "384x216" ] || fail "UC3S size"

dump="$("$CLI" dump "$neu" 2>/dev/null)"
echo "$dump" | grep -q 'THintergrundBild' || fail "no background"
rechteck="$(echo "$dump" | grep -A1 'TTextNode' | grep -o 'Rechteck: [0-9]*,[0-9]*' | head -n1)"
[ -n "$rechteck" ] || fail "no text field in the slide"
links="${rechteck#Rechteck: }"; oben="${links#*,}"; links="${links%,*}"
# Dragged 400, 300 canvas pixels from 25, 25, then 100 to the right (third
# opening); the grid of 10 may round it.
[ "$links" -ge 515 ] && [ "$links" -le 535 ] || fail "text at x=$links, expected about 525"
[ "$oben" -ge 315 ] && [ "$oben" -le 335 ] || fail "text at y=$oben, expected about 325"

# The text typed into the text dialog.
echo "$dump" | grep -A3 'TTextNode' | grep -qF "Text: \"$TEXT\"" || fail "the text field does not hold \"$TEXT\""
# The library picture: its name, its size and its bytes as they are in the library.
bib="$WORK/home/Bibliothek/Bilder/Schilder/Neu.png"
[ -s "$bib" ] || fail "library picture $bib missing"
bild="$(echo "$dump" | grep -A6 ' TBildNode ')"
[ -n "$bild" ] || fail "no picture element in the slide"
echo "$bild" | head -n1 | grep -qF 'Name="Bild: Neu"' || fail "picture element: $(echo "$bild" | head -n1)"
echo "$bild" | grep -qF "Rechteck: 25,25 $(identify -format '%w x %h' "$bib")" || fail "picture bounds: $(echo "$bild" | grep Rechteck)"
echo "$bild" | grep -qF "($(stat -c %s "$bib") Bytes)" || fail "picture data: $(echo "$bild" | grep 'Bild:' | tail -n1)"

# The arrow: a circle of size 30 at its start, filled with the end colour yellow in
# the saved JPEG (the slide starts at 0, 0; the background is a light yellow).
pfeil="$(echo "$dump" | grep -A8 'TBrennwickLink')"
[ -n "$pfeil" ] || fail "no arrow in the slide"
echo "$pfeil" | grep -qF 'Anfang: lsCircle 30' || fail "arrow start: $(echo "$pfeil" | grep Punkte)"
echo "$pfeil" | grep -qF 'Pinsel: clYellow' || fail "arrow end colour: $(echo "$pfeil" | grep Pinsel)"
echo "$pfeil" | grep -qF 'Stift: clBlack 1 ' || fail "arrow line: $(echo "$pfeil" | grep Stift)"
farbe="$(convert "$ordner/$name.jpg" -format '%[fx:int(255*p{100,385}.r)],%[fx:int(255*p{100,385}.g)],%[fx:int(255*p{100,385}.b)]' info:)"
r="${farbe%%,*}"; b="${farbe##*,}"; g="${farbe#*,}"; g="${g%,*}"
[ "$r" -ge 200 ] && [ "$g" -ge 200 ] && [ "$b" -le 100 ] || fail "inside the arrow's start circle the JPEG is $farbe, not yellow"

beispiele=$(find "$ordner" -maxdepth 1 -name 'Beispiel*.ftv' | wc -l)
grep -q "^BilderAnz1=$((beispiele + 1))" "$WORK/home/Filialen/Filialen.dat" || fail "image count of the branch: $(grep BilderAnz1 "$WORK/home/Filialen/Filialen.dat")"
echo "editor road ok: $name, text at $links,$oben, picture \"Neu\" from the library, opened again"
