#!/usr/bin/env bash
# The real program sends a branch's images to a display stick on the FTP fixture:
# first start, a stick target on 127.0.0.1, "Senden..." in the main window, the
# branch checked, every image chosen, the run, the log with its check line, the
# window's help page on F1, and the files on the server.
#   e2e_senden.sh LUMADECK_BINARY WORK_DIR
set -euo pipefail
SELF="$(realpath "$0")"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"

source "$SRC/tests/common/e2e.sh"
TITEL='^BRENNWICK Factory - Lumadeck$'

inner() {
  local bin="$1" work="$2"
  local home="$work/home" ftp="$work/ftp"
  "$SRC/scripts/screenshot.sh" --inner "$bin" "$work/erststart.png" "$home" "E2E Senden" >/dev/null

  # The FTP fixture; the stick already holds its player, so only images and markers go up.
  mkdir -p "$ftp"
  : > "$ftp/Lumadeck_Diashow.exe"
  /usr/bin/python3 "$SRC/tests/fixtures/ftpserver.py" --root "$ftp" --user stick --password "E2e-Geheim" \
    >"$work/ftp.out" 2>"$work/ftp.err" &
  local server=$!
  trap 'kill $server 2>/dev/null || true' RETURN
  local port=""
  for _ in $(seq 1 40); do
    port="$(sed -n 's/^PORT //p' "$work/ftp.out")"
    [ -n "$port" ] && break
    sleep 0.5
  done
  [ -n "$port" ] || fail "the FTP fixture did not start"

  # One active stick target on the first branch, reached by FTP.
  /usr/bin/python3 - "$home/Filialen/Filialen.dat" "$port" <<'EOF'
import sys
datei, port = sys.argv[1], sys.argv[2]
zeilen = open(datei, encoding="utf-8-sig").read().splitlines()
neu = {"Anzahl": "1", "Aktiv1": "1", "Ziele1": "1", "Nr1_1": "1", "Bez1_1": "Stick E2E", "Typ1_1": "4",
       "Zieltyp1_1": "1", "Aktiv1_1": "1", "Host1_1": "127.0.0.1", "Port1_1": port, "User1_1": "stick",
       "Pwd1_1": "E2e-Geheim", "Passiv1_1": "1", "MaxBilder1_1": "15"}
aus, in_filialen = [], False
for z in zeilen:
    if z.startswith("["):
        in_filialen = z.strip().lower() == "[filialen]"
        aus.append(z)
        if in_filialen:
            aus += ["%s=%s" % kv for kv in neu.items()]
        continue
    if in_filialen and z.split("=", 1)[0] in neu:
        continue
    aus.append(z)
open(datei, "w", encoding="utf-8").write("\r\n".join(aus) + "\r\n")
EOF

  "$bin" --home "$home" &
  local pid=$!
  local haupt
  haupt="$(warte_fenster "$TITEL")" || { kill "$pid"; fail "the main window did not appear"; }
  sleep 2
  # "Senden..." is the third button of the tool bar right of the logo.
  xdotool mousemove --window "$haupt" 400 67 click 1

  local senden
  senden="$(warte_dialog "$TITEL" "$haupt")" || { kill "$pid"; fail "the send window did not appear"; }
  xdotool windowfocus --sync "$senden" 2>/dev/null || true
  sleep 1
  # The tree has the focus on the first branch: check it, then send.
  xdotool key space
  sleep 0.5
  xdotool key Return

  local wahl
  wahl="$(warte_fenster 'zu sendende Bilder wählen')" || { kill "$pid"; fail "the image choice did not appear"; }
  xdotool windowfocus --sync "$wahl" 2>/dev/null || true
  sleep 1
  # From the section list into the pictures, mark them all, confirm.
  xdotool key Tab ctrl+a
  sleep 0.5
  xdotool key Return

  # The run ends with the stick's second marker.
  for _ in $(seq 1 120); do
    [ -f "$ftp/update_ok.txt" ] && break
    sleep 0.5
  done
  [ -f "$ftp/update_ok.txt" ] || { kill "$pid"; fail "the run did not finish"; }
  sleep 2

  # The log, copied out of the send window.
  xdotool mousemove --window "$senden" 620 200 click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.5
  xclip -o -selection clipboard >"$work/log.txt" 2>/dev/null || true
  # F1 in the send window opens its own help page.
  xdotool key F1
  local hilfe
  hilfe="$(warte_fenster 'Hilfe - Bilder senden')" || { kill "$pid"; fail "F1 did not open the send window's help"; }
  xdotool windowclose "$hilfe" 2>/dev/null || xdotool windowkill "$hilfe"
  sleep 0.5
  xdotool windowfocus --sync "$senden" 2>/dev/null || true
  xdotool key Escape
  sleep 1
  beende "$pid"
}

innen "$@"

BIN="$(realpath "$1")"
WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK"
braucht xvfb-run xdotool xprop xclip import
export FOTO="$WORK/fehler.png"
im_display "$BIN" "$WORK"

ftp="$WORK/ftp"
bilder=$(find "$WORK/home/Filialen/Standard" -maxdepth 1 -name '*.jpg' | wc -l)
[ "$bilder" -gt 0 ] || fail "the first branch has no images"
gesendet=$(find "$ftp/Brennwick" -maxdepth 1 -name 'Bild*.jpg' | wc -l)
[ "$gesendet" -eq "$bilder" ] || fail "$gesendet of $bilder images on the stick"
[ -f "$ftp/Brennwick/Bild01.jpg" ] || fail "Bild01.jpg missing"
[ -f "$ftp/update.txt" ] || fail "update.txt missing"
cat "$WORK/log.txt"
grep -q "  Bilder für Ziel \"Stick E2E\" werden gesendet" "$WORK/log.txt" || fail "no target line in the log"
grep -q "    - Kopiere $bilder von $bilder" "$WORK/log.txt" || fail "no progress line in the log"
grep -q "    - Geprüft: $bilder von $bilder Dateien angekommen." "$WORK/log.txt" || fail "no check line in the log"
if grep -q "E2e-Geheim" "$WORK/log.txt"; then fail "the password is in the log"; fi
echo "send ok: $gesendet images on the stick, checked"
