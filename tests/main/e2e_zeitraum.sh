#!/usr/bin/env bash
# The real program on a branch of two slides: the first gets a first day a year ahead
# through "Zeitraum..." of the thumbnail's popup, set in the dialog with the mouse.
# Its thumbnail must then be drawn dimmed (its plain red is gone from the screen),
# and "Zeitplan.ini" of the branch must hold the range; the slides' own files stay.
#   e2e_zeitraum.sh LUMADECK_BINARY WORK_DIR
# Positions in the dialog are those of its fixed size, relative to its window.
set -euo pipefail
SELF="$(realpath "$0")"
source "$(dirname "$SELF")/../common/e2e.sh"

# Pixels of plain red (the first thumbnail; its picture in the preview is green).
rote_pixel() {
  import -window root "$1"
  convert "$1" -fill black +opaque 'rgb(255,0,0)' -fill white -opaque 'rgb(255,0,0)' -format '%[fx:int(mean*w*h+0.5)]' info:
}

inner() {
  local bin="$1" work="$2"
  "$bin" --home "$work/home" &
  local pid=$!
  local wnd
  wnd="$(warte_fenster '^BRENNWICK Factory - Lumadeck$')" || { kill "$pid"; fail "the main window did not appear"; }
  local rot=0
  for _ in $(seq 1 60); do
    rot=$(rote_pixel "$work/vorher.png")
    [ "$rot" -gt 30000 ] && break
    sleep 0.5
  done
  [ "$rot" -gt 30000 ] || fail "the red thumbnail is not on the screen ($rot pixels)"
  # The thumbnail's place: the box of its red pixels.
  local box; box=$(convert "$work/vorher.png" -fill black +opaque 'rgb(255,0,0)' -trim -format '%w %h %X %Y' info:)
  read -r bw bh bx by <<<"$box"
  local mx=$((bx + bw / 2)) my=$((by + bh / 2))

  # "Zeitraum..." in the thumbnail's popup: the last entry but one.
  xdotool mousemove "$mx" "$my" click 1; sleep 0.5
  xdotool mousemove "$mx" "$my" click 3
  warte_menue "$pid" 1 || fail "the popup did not open"
  xdotool key Up Up Return
  ab_naechstem_jahr "$wnd"

  rot=0
  for _ in $(seq 1 60); do
    rot=$(rote_pixel "$work/nachher.png")
    [ "$rot" -lt 1000 ] && break
    sleep 0.5
  done
  [ "$rot" -lt 1000 ] || fail "the thumbnail is not dimmed ($rot red pixels left)"
  beende "$pid"
}

innen "$@"

braucht xvfb-run xdotool xprop xwininfo import convert
BIN="$(realpath "$1")"
WORK="$2"
rm -rf "$WORK"
H="$WORK/home"
M="$H/Filialen/Markt"
mkdir -p "$M/Thumbnail" "$M/UC3S" "$H/Ablagen"
for i in 1 2; do
  convert -size 480x270 xc:green "$M/Bild$i.jpg"
  convert -size 384x216 xc:green "BMP3:$M/UC3S/Bild$i.bmp"
  printf 'TPF0' >"$M/Bild$i.ftv"
done
convert -size 288x162 xc:red "BMP3:$M/Thumbnail/tmb_Bild1.bmp"
convert -size 288x162 xc:blue "BMP3:$M/Thumbnail/tmb_Bild2.bmp"
printf '[Main]\r\nFirstStart=0\r\nBibliothekFirma=Standard\r\n' >"$H/Lumadeck.ini"
printf '[Filialen]\r\nAnzahl=1\r\nNr1=1\r\nBez1=Markt\r\nBilderDir1=%s/\r\nBilderAnz1=2\r\nZiele1=0\r\n' "$M" >"$H/Filialen/Filialen.dat"
printf '[Ablage]\r\nAnzahl=0\r\n' >"$H/Ablagen/Ablage.dat"
md5sum "$M"/*.ftv "$M"/*.jpg "$M"/Thumbnail/* "$M"/UC3S/* >"$WORK/vorher.md5"

export FOTO="$WORK/fehler.png"
im_display "$BIN" "$WORK"

heute=$(TZ=Europe/Berlin date +%Y-%m-%d)
Z="$M/Zeitplan.ini"
[ -f "$Z" ] || fail "no Zeitplan.ini in the branch folder"
wert() { grep -a "^$1=" "$Z" | head -n1 | cut -d= -f2 | tr -d '\r'; }
[ "$(wert Name1)" = "Bild1" ] || fail "the range is not kept for Bild1: $(cat "$Z")"
ab=$(wert Ab1)
[ "${ab:0:4}" = "$((${heute:0:4} + 1))" ] && [[ "$ab" > "$heute" ]] || fail "the first day is $ab, not a year after $heute"
[ -z "$(wert Bis1)" ] || fail "the last day should be open, is $(wert Bis1)"
md5sum --quiet -c "$WORK/vorher.md5" || fail "the slides' own files changed"
echo "range set through the dialog, thumbnail dimmed"
