#!/usr/bin/env bash
# The real program on a branch of four images and an archive "Winter" of two, shown
# on the archive page: a new archive "Sommer" (sorted before "Winter") gets three of
# the branch's images and gives one back; afterwards the page must show "Sommer",
# the archive selected in its list, and "Zeitraum..." must act on its picture. Two
# images are exported into a folder chosen with the mouse in the folder dialog of
# "Ziel festlegen..." (the user has no desktop folder), the company name is changed
# in the program settings. After the program ends its files must hold what was done,
# with every stored count equal to the sets in its folder.
#   e2e_ablage.sh LUMADECK_BINARY WORK_DIR
# Positions are those of the fixed-size dialogs, relative to their windows.
set -euo pipefail
SELF="$(realpath "$0")"
source "$(dirname "$SELF")/../common/e2e.sh"

# Where things are in the main window, from its top left corner: the tab of the
# archive page, the middle of the first thumbnail's picture and "Zeitraum..." in the
# thumbnail tool bar; in the main tool bar (at the height WERKZEUG_Y) "Ablegen...",
# "Exportieren..." and "Programmeinstellungen...".
ABLAGE_TAB_X=124; ABLAGE_TAB_Y=100; TMB_X=150; TMB_Y=366; ZEITRAUM_X=159; ZEITRAUM_Y=260
WERKZEUG_Y=68; ABLEGEN_X=334; EXPORT_X=366; EINSTELL_X=476
# In the folder dialog of "Ziel festlegen...": the first folder of its list and "OK".
ORDNER_X=140; ORDNER_Y=71; ORDNER_OK_X=566; ORDNER_OK_Y=358

inner() {
  local bin="$1" work="$2" export="$3"
  "$bin" --home "$work/home" &
  local pid=$!
  local wnd
  wnd="$(warte_fenster '^BRENNWICK Factory - Lumadeck$')" || { kill "$pid"; fail "the main window did not appear"; }
  sleep 2
  klick() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
  eval "$(xdotool getwindowgeometry --shell "$wnd")"
  local hx=$X hy=$Y
  vorschau_mitte "$wnd"
  local vx=$VX vy=$VY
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
  # The page shows an archive whose pictures have the colour $1: in the preview
  # and in its first thumbnail.
  zeigt() {
    local gesehen
    gesehen="$(warte_farbe "$vx" "$vy" "$1")" || fail "$2: the preview shows $gesehen, not $1"
    gesehen="$(warte_farbe $((hx + TMB_X)) $((hy + TMB_Y)) "$1")" || fail "$2: the first thumbnail shows $gesehen, not $1"
  }

  # The archive page shows "Winter".
  klick $((hx + ABLAGE_TAB_X)) $((hy + ABLAGE_TAB_Y))
  zeigt "128 0 128" "the archive page before archiving"

  # "Ablegen..."
  klick $((hx + ABLEGEN_X)) $((hy + WERKZEUG_Y))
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
  # The source: the drop-down list opened, "Sommer" found by its first letter.
  klick $((dx + 108)) $((dy + 106)); xdotool type "S"; xdotool key Return; sleep 0.3
  klick $((dx + 314)) $((dy + 106))              # "Bilder wählen..."
  ZELLEN="89" waehle "$wnd" "$dlg"
  klick $((dx + 314)) $((dy + 206))              # "Zurückholen"
  box=$(warte_fenster BRENNWICK "$wnd" "$dlg"); sleep 0.3; xdotool key Return; warte_weg "$box"
  klick $((dx + 378)) $((dy + 498))              # "Schließen"
  warte_weg "$dlg"
  # "Sommer" now comes first and is selected; it holds the green and the blue picture.
  zeigt "0 128 0" "the archive page after the archive window"
  # And acts on it: "Zeitraum..." gives the chosen picture of "Sommer" a first day.
  klick $((hx + ZEITRAUM_X)) $((hy + ZEITRAUM_Y))
  ab_naechstem_jahr "$wnd"

  # "Exportieren..."
  klick $((hx + EXPORT_X)) $((hy + WERKZEUG_Y))
  local exp; exp=$(warte_fenster BRENNWICK "$wnd")
  eval "$(xdotool getwindowgeometry --shell "$exp")"
  local ex=$X ey=$Y
  klick $((ex + 82)) $((ey + 134))               # "Bilder wählen..."
  ZELLEN="89 265" waehle "$wnd" "$exp"
  klick $((ex + 82)) $((ey + 156))               # "Ziel festlegen..."
  # The folder dialog opens in the home folder, whose only folder is the target.
  local ordner
  ordner=$(warte_fenster 'Wählen Sie das gewünschte Verzeichnis') || fail "\"Ziel festlegen...\" opened no folder dialog"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$ordner")"
  klick $((X + ORDNER_X)) $((Y + ORDNER_Y))
  klick $((X + ORDNER_OK_X)) $((Y + ORDNER_OK_Y))
  warte_weg "$ordner" || fail "the folder dialog did not close"
  klick $((ex + 82)) $((ey + 178))               # "Exportieren"
  for _ in $(seq 1 240); do
    [ "$(find "$export" -name '*.jpg' | wc -l)" -ge 2 ] && break
    sleep 0.5
  done
  klick $((ex + 316)) $((ey + 352))              # "Schließen"
  warte_weg "$exp"

  # "Programmeinstellungen...": the company name.
  klick $((hx + EINSTELL_X)) $((hy + WERKZEUG_Y))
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

braucht xvfb-run xdotool xprop xwininfo import convert
BIN="$(realpath "$1")"
WORK="$2"
rm -rf "$WORK"
H="$WORK/home"
M="$H/Filialen/Markt"
W="$H/Ablagen/Winter"
EXPORT="$WORK/nutzer/Export"
mkdir -p "$M/Thumbnail" "$M/UC3S" "$W/Thumbnail" "$W/UC3S" "$EXPORT"
farben=(red green blue orange)
for i in 1 2 3 4; do
  f="${farben[$((i - 1))]}"
  convert -size 480x270 "xc:$f" "$M/Bild$i.jpg"
  convert -size 288x162 "xc:$f" "BMP3:$M/Thumbnail/tmb_Bild$i.bmp"
  convert -size 384x216 "xc:$f" "BMP3:$M/UC3S/Bild$i.bmp"
  printf 'TPF0' >"$M/Bild$i.ftv"
done
for n in Winter1 Winter2; do
  convert -size 480x270 xc:purple "$W/$n.jpg"
  convert -size 288x162 xc:purple "BMP3:$W/Thumbnail/tmb_$n.bmp"
  convert -size 384x216 xc:purple "BMP3:$W/UC3S/$n.bmp"
  printf 'TPF0' >"$W/$n.ftv"
done
printf '[Main]\r\nFirstStart=0\r\nBibliothekFirma=Standard\r\n[Firma]\r\nFirmenname=Alt GmbH\r\n' >"$H/Lumadeck.ini"
printf '[Filialen]\r\nAnzahl=1\r\nNr1=1\r\nBez1=Markt\r\nBilderDir1=%s/\r\nBilderAnz1=4\r\nZiele1=0\r\n' "$M" >"$H/Filialen/Filialen.dat"
printf '[Ablage]\r\nAnzahl=1\r\nName1=Winter\r\nPfad1=%s/\r\nBilder1=2\r\nAktiv1=1\r\n' "$W" >"$H/Ablagen/Ablage.dat"

export FOTO="$WORK/fehler.png"
im_display "$BIN" "$WORK" "$EXPORT"

anzahl() { find "$1/Thumbnail" -maxdepth 1 -name '*.bmp' | wc -l; }
wert() { grep -a "^$2=" "$1" | head -n1 | cut -d= -f2 | tr -d '\r'; }
A="$H/Ablagen/Ablage.dat"
[ "$(wert "$A" Name1)" = "Sommer" ] || fail "archive Sommer not first in Ablage.dat"
[ "$(wert "$A" Name2)" = "Winter" ] && [ "$(wert "$A" Bilder2)" = 2 ] || fail "archive Winter changed in Ablage.dat"
[ "$(anzahl "$W")" -eq 2 ] || fail "Winter holds $(anzahl "$W") sets, not 2"
# The range was set where the page showed "Sommer", on its first picture.
[ ! -e "$W/Zeitplan.ini" ] || fail "the range went to Winter: $(cat "$W/Zeitplan.ini")"
[ "$(wert "$H/Ablagen/Sommer/Zeitplan.ini" Name1)" = "Bild2" ] || fail "no range for Bild2 in Sommer/Zeitplan.ini"
[ "$(anzahl "$H/Ablagen/Sommer")" -eq 2 ] || fail "Sommer holds $(anzahl "$H/Ablagen/Sommer") sets, not 2"
[ "$(wert "$A" Bilder1)" = "$(anzahl "$H/Ablagen/Sommer")" ] || fail "stored archive count differs from its folder"
[ "$(anzahl "$M")" -eq 2 ] || fail "the branch holds $(anzahl "$M") sets, not 2"
[ "$(wert "$H/Filialen/Filialen.dat" BilderAnz1)" = "$(anzahl "$M")" ] || fail "stored branch count differs from its folder"
for n in 1 2; do
  [ -f "$EXPORT/Lumadeck_Filiale_Markt_BildNr_000$n.jpg" ] || fail "export $n missing"
done
[ "$(wert "$H/Lumadeck.ini" Firmenname)" = "Neu GmbH" ] || fail "company name not written"
[ ! -e "$WORK/nutzer/Desktop" ] || fail "a desktop folder was made in the user's home"
echo "archive, restore, export and settings ok"
