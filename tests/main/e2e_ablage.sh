#!/usr/bin/env bash
# The real program on a branch of four images: a new archive "Sommer" gets three of
# them and gives one back, two images are exported, the company name is changed in
# the program settings. After the program ends its files must hold what was done,
# with every stored count equal to the sets in its folder.
#   e2e_ablage.sh LUMADECK_BINARY WORK_DIR
# Positions are those of the fixed-size dialogs, relative to their windows.
set -euo pipefail
SELF="$(realpath "$0")"
source "$(dirname "$SELF")/../common/e2e.sh"

inner() {
  local bin="$1" work="$2"
  HOME="$work/user" "$bin" --home "$work/home" &
  local pid=$!
  local wnd
  wnd="$(warte_fenster '^BRENNWICK Factory - Lumadeck$')" || { kill "$pid"; fail "the main window did not appear"; }
  sleep 2
  klick() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
  # The window's own menu: right click on the preview.
  menue() {
    eval "$(xdotool getwindowgeometry --shell "$wnd")"
    xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 2)) click 3
    sleep 0.5
  }
  # In the image choice: mark the cells given by their x, then "Ok".
  waehle() {
    local wahl; wahl=$(warte_fenster BRENNWICK "$@") || return 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$wahl")"
    local wx=$X wy=$Y
    for x in $ZELLEN; do klick $((wx + x)) $((wy + 91)); done
    klick $((wx + 47)) $((wy + 449))
    warte_weg "$wahl"
  }

  # "Ablegen..."
  menue; xdotool key Down Down Return
  local dlg; dlg=$(warte_fenster BRENNWICK "$wnd")
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  local dx=$X dy=$Y
  klick $((dx + 364)) $((dy + 176))              # "Neu..."
  local neu; neu=$(warte_fenster BRENNWICK "$wnd" "$dlg")
  sleep 0.5
  xdotool type --delay 30 "Sommer"
  xdotool key Tab Tab space                      # "Ok"
  warte_weg "$neu"
  klick $((dx + 364)) $((dy + 106))              # "Bilder wählen..."
  ZELLEN="89 265 441" waehle "$wnd" "$dlg"
  klick $((dx + 364)) $((dy + 456))              # "Ablegen"
  local box; box=$(warte_fenster BRENNWICK "$wnd" "$dlg"); sleep 0.3; xdotool key Return; warte_weg "$box"
  klick $((dx + 124)) $((dy + 54))               # page "zurück holen"
  klick $((dx + 108)) $((dy + 106)); xdotool key Down Return; sleep 0.3
  klick $((dx + 314)) $((dy + 106))              # "Bilder wählen..."
  ZELLEN="89" waehle "$wnd" "$dlg"
  klick $((dx + 314)) $((dy + 206))              # "Zurückholen"
  box=$(warte_fenster BRENNWICK "$wnd" "$dlg"); sleep 0.3; xdotool key Return; warte_weg "$box"
  klick $((dx + 378)) $((dy + 498))              # "Schließen"
  warte_weg "$dlg"

  # "Exportieren..."
  menue; xdotool key Down Down Down Return
  local exp; exp=$(warte_fenster BRENNWICK "$wnd")
  eval "$(xdotool getwindowgeometry --shell "$exp")"
  local ex=$X ey=$Y
  klick $((ex + 82)) $((ey + 134))               # "Bilder wählen..."
  ZELLEN="89 265" waehle "$wnd" "$exp"
  klick $((ex + 82)) $((ey + 156))               # "Ziel festlegen..."
  local ordner
  ordner=$(timeout 60 xdotool search --sync --onlyvisible --name 'Wählen Sie das gewünschte Verzeichnis' | head -n1)
  sleep 1
  xdotool type --delay 20 "$work/user/Desktop/Export/"; xdotool key Return
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name 'Wählen Sie das gewünschte Verzeichnis' 2>/dev/null | grep -qx "$ordner" || break
    sleep 0.3
  done
  klick $((ex + 82)) $((ey + 178))               # "Exportieren"
  for _ in $(seq 1 100); do
    [ "$(find "$work/user/Desktop/Export" -name '*.jpg' | wc -l)" -ge 2 ] && break
    sleep 0.3
  done
  klick $((ex + 316)) $((ey + 352))              # "Schließen"
  warte_weg "$exp"

  # "Programmeinstellungen..." in the submenu "Einstellungen", counted from the end.
  menue; xdotool key Up Up Up Up Right; sleep 0.5; xdotool key Up Return
  local ein; ein=$(warte_fenster BRENNWICK "$wnd")
  eval "$(xdotool getwindowgeometry --shell "$ein")"
  xdotool mousemove $((X + 259)) $((Y + 85)) click --repeat 3 1
  xdotool key ctrl+a; xdotool type --delay 30 "Neu GmbH"
  klick $((X + 315)) $((Y + 547))                # "Ok"
  warte_weg "$ein"
  # Ends like a closed window: the settings and lists are written.
  beende "$pid"
}
innen "$@"

BIN="$(realpath "$1")"
WORK="$2"
rm -rf "$WORK"
H="$WORK/home"
M="$H/Filialen/Markt"
mkdir -p "$M/Thumbnail" "$M/UC3S" "$H/Ablagen" "$WORK/user/Desktop/Export"
farben=(red green blue orange)
for i in 1 2 3 4; do
  f="${farben[$((i - 1))]}"
  convert -size 480x270 "xc:$f" "$M/Bild$i.jpg"
  convert -size 288x162 "xc:$f" "BMP3:$M/Thumbnail/tmb_Bild$i.bmp"
  convert -size 384x216 "xc:$f" "BMP3:$M/UC3S/Bild$i.bmp"
  printf 'TPF0' >"$M/Bild$i.ftv"
done
printf '[Main]\r\nFirstStart=0\r\nBibliothekFirma=Standard\r\n[Firma]\r\nFirmenname=Alt GmbH\r\n' >"$H/Lumadeck.ini"
printf '[Filialen]\r\nAnzahl=1\r\nNr1=1\r\nBez1=Markt\r\nBilderDir1=%s/\r\nBilderAnz1=4\r\nZiele1=0\r\n' "$M" >"$H/Filialen/Filialen.dat"
printf '[Ablage]\r\nAnzahl=0\r\n' >"$H/Ablagen/Ablage.dat"

export FOTO="$WORK/fehler.png"
im_display "$BIN" "$WORK"

anzahl() { find "$1/Thumbnail" -maxdepth 1 -name '*.bmp' | wc -l; }
wert() { grep -a "^$2=" "$1" | head -n1 | cut -d= -f2 | tr -d '\r'; }
A="$H/Ablagen/Ablage.dat"
[ "$(wert "$A" Name1)" = "Sommer" ] || fail "archive Sommer not in Ablage.dat"
[ "$(anzahl "$H/Ablagen/Sommer")" -eq 2 ] || fail "Sommer holds $(anzahl "$H/Ablagen/Sommer") sets, not 2"
[ "$(wert "$A" Bilder1)" = "$(anzahl "$H/Ablagen/Sommer")" ] || fail "stored archive count differs from its folder"
[ "$(anzahl "$M")" -eq 2 ] || fail "the branch holds $(anzahl "$M") sets, not 2"
[ "$(wert "$H/Filialen/Filialen.dat" BilderAnz1)" = "$(anzahl "$M")" ] || fail "stored branch count differs from its folder"
for n in 1 2; do
  [ -f "$WORK/user/Desktop/Export/Lumadeck_Filiale_Markt_BildNr_000$n.jpg" ] || fail "export $n missing"
done
[ "$(wert "$H/Lumadeck.ini" Firmenname)" = "Neu GmbH" ] || fail "company name not written"
echo "archive, restore, export and settings ok"
