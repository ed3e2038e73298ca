#!/usr/bin/env bash
# The real program on a fresh data folder: first start, "Neues Bild..." with the
# single-colour background chosen in the new-image dialog, a text field inserted and dragged with the mouse, saved,
# editor and program closed; then the image set, the dragged position and the
# branch's image count are read back from the files.
#   e2e_editor.sh LUMADECK_BINARY LUMADECK_CLI WORK_DIR
set -euo pipefail
BIN="$1"
CLI="$2"
WORK="$3"
SELF="$(realpath "$0")"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs inside the virtual display. Positions are relative to the windows, whose
# layout is fixed by the program's own settings (editor at 50 %).
inner() {
  local home="$1"
  "$BIN" --home "$home" &
  local pid=$!
  trap 'kill "$pid" 2>/dev/null || true' RETURN
  local dlg wnd="" ed
  dlg="$(timeout 60 xdotool search --sync --onlyvisible --name 'BRENNWICK Factory - Lumadeck' | head -n1)" \
    || fail "the first-start dialog did not appear"
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "Testfirma Editor"
  xdotool key Return
  for _ in $(seq 1 120); do
    wnd="$(xdotool search --onlyvisible --name '^BRENNWICK Factory - Lumadeck$' 2>/dev/null | head -n1 || true)"
    if [ -n "$wnd" ] && [ "$wnd" != "$dlg" ]; then break; fi
    sleep 0.5
  done
  [ -n "$wnd" ] && [ "$wnd" != "$dlg" ] || fail "the main window did not appear"
  sleep 1
  # "Neues Bild...": the first button of the image tool bar.
  xdotool mousemove --window "$wnd" 19 260 click 1
  # The new-image dialog (same caption as the main window): "einfarbiger Hintergrund"
  # by the keyboard (the focus starts on the first choice), then Tab to "Ok".
  local neu=""
  for _ in $(seq 1 120); do
    neu="$(xdotool search --onlyvisible --name '^BRENNWICK Factory - Lumadeck$' 2>/dev/null | grep -v "^$wnd\$" | head -n1 || true)"
    [ -n "$neu" ] && break
    sleep 0.5
  done
  [ -n "$neu" ] || fail "the new-image dialog did not appear"
  xdotool windowfocus --sync "$neu" 2>/dev/null || true
  sleep 0.5
  xdotool key Down space Tab Tab space
  ed="$(timeout 60 xdotool search --sync --onlyvisible --name 'Bilddatei bearbeiten' | head -n1)" \
    || fail "the editor did not open"
  sleep 1
  # "Einfügen" drops down the insert menu; its first entry is "Textfeld".
  xdotool mousemove --window "$ed" 37 14 click 1
  sleep 1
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
  # "Speichern", then "Schließen" (saved: no question).
  xdotool mousemove --window "$ed" 569 14 click 1
  sleep 2
  xdotool mousemove --window "$ed" 644 14 click 1
  for _ in $(seq 1 60); do
    xdotool search --onlyvisible --name 'Bilddatei bearbeiten' >/dev/null 2>&1 || break
    sleep 0.5
  done
  ! xdotool search --onlyvisible --name 'Bilddatei bearbeiten' >/dev/null 2>&1 || fail "the editor did not close"
  sleep 1
  # Ends like a closed window: lists and settings are written.
  kill -TERM "$pid"
  wait "$pid" || true
}
if [ "${1:-}" = "--inner" ]; then
  BIN="$2"; CLI="$3"; shift 3
  inner "$@"
  exit $?
fi

rm -rf "$WORK"
mkdir -p "$WORK/home"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1300x1060x24" "$SELF" --inner "$BIN" "$CLI" "$WORK/home"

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
# Dragged 400, 300 canvas pixels from 25, 25; the grid of 10 may round it.
[ "$links" -ge 415 ] && [ "$links" -le 435 ] || fail "text at x=$links, expected about 425"
[ "$oben" -ge 315 ] && [ "$oben" -le 335 ] || fail "text at y=$oben, expected about 325"

beispiele=$(find "$ordner" -maxdepth 1 -name 'Beispiel*.ftv' | wc -l)
grep -q "^BilderAnz1=$((beispiele + 1))" "$WORK/home/Filialen/Filialen.dat" || fail "image count of the branch: $(grep BilderAnz1 "$WORK/home/Filialen/Filialen.dat")"
echo "editor road ok: $name, text at $links,$oben"
