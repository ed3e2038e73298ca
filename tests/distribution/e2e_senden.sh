#!/usr/bin/env bash
# The real program sends a branch's images to a display stick on the FTP fixture:
# first start, a stick target on 127.0.0.1, "Senden..." in the main window, the
# branch checked, every image chosen, the run, the log with its check line, the
# window's help page on F1, and the files on the server. Then the same from an
# archive: its page in the main window, "Senden...", its two pictures on the stick.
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

  # An archive "Sommer" holding the first two image sets of the branch.
  local ablage="$home/Ablagen/Sommer/" satz
  mkdir -p "$ablage/Thumbnail" "$ablage/UC3S"
  for satz in $(find "$home/Filialen/Standard" -maxdepth 1 -name '*.jpg' -printf '%f\n' | sort | head -n2); do
    satz="${satz%.jpg}"
    cp "$home/Filialen/Standard/$satz.jpg" "$ablage"
    cp "$home/Filialen/Standard/Thumbnail/tmb_$satz.bmp" "$ablage/Thumbnail/"
    cp "$home/Filialen/Standard/UC3S/$satz.bmp" "$ablage/UC3S/"
  done
  printf '[Ablage]\r\nAnzahl=1\r\nName1=Sommer\r\nPfad1=%s\r\nBilder1=2\r\nAktiv1=1\r\n' "$ablage" \
    >"$home/Ablagen/Ablage.dat"

  "$bin" --home "$home" &
  local pid=$!
  local haupt
  haupt="$(warte_fenster "$TITEL")" || { kill "$pid"; fail "the main window did not appear"; }
  sleep 2
  local senden
  # "Senden..." in the main window; in the send window the first branch is checked and
  # sent with every picture chosen; waits for the stick's last marker and copies the
  # log into $1.
  sende() {
    xdotool mousemove --window "$haupt" 400 67 click 1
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
    for _ in $(seq 1 120); do
      [ -f "$ftp/update_ok.txt" ] && break
      sleep 0.5
    done
    [ -f "$ftp/update_ok.txt" ] || { kill "$pid"; fail "the run did not finish"; }
    sleep 2
    xdotool mousemove --window "$senden" 620 200 click 1
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard >"$1" 2>/dev/null || true
  }
  schliesse() {
    xdotool windowfocus --sync "$senden" 2>/dev/null || true
    xdotool key Escape
    warte_weg "$senden" || { kill "$pid"; fail "the send window did not close"; }
  }
  # The branch list: "Senden..." is the third button of the tool bar right of the logo.
  sende "$work/log.txt"
  # F1 in the send window opens its own help page.
  xdotool key F1
  local hilfe
  hilfe="$(warte_fenster 'Hilfe - Bilder senden')" || { kill "$pid"; fail "F1 did not open the send window's help"; }
  xdotool windowclose "$hilfe" 2>/dev/null || xdotool windowkill "$hilfe"
  sleep 0.5
  schliesse
  (cd "$ftp/Brennwick" && md5sum Bild*.jpg) >"$work/filiale.md5"

  # The archive: its page, its row, "Senden..." again.
  rm -f "$ftp/update_ok.txt"
  xdotool mousemove --window "$haupt" 124 101 click 1
  sleep 1
  xdotool mousemove --window "$haupt" 120 123 click 1
  sleep 1
  sende "$work/log_ablage.txt"
  schliesse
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
gesendet=$(wc -l <"$WORK/filiale.md5")
[ "$gesendet" -eq "$bilder" ] || fail "$gesendet of $bilder images on the stick"
grep -q " Bild01.jpg$" "$WORK/filiale.md5" || fail "Bild01.jpg missing"
[ -f "$ftp/update.txt" ] || fail "update.txt missing"
cat "$WORK/log.txt"
grep -q "  Bilder für Ziel \"Stick E2E\" werden gesendet" "$WORK/log.txt" || fail "no target line in the log"
grep -q "    - Kopiere $bilder von $bilder" "$WORK/log.txt" || fail "no progress line in the log"
grep -q "    - Geprüft: $bilder von $bilder Dateien angekommen." "$WORK/log.txt" || fail "no check line in the log"
if grep -q "E2e-Geheim" "$WORK/log.txt"; then fail "the password is in the log"; fi

# The archive's run replaced them by its two pictures, in name order.
cat "$WORK/log_ablage.txt"
ablage="$WORK/home/Ablagen/Sommer"
[ "$(find "$ftp/Brennwick" -maxdepth 1 -name 'Bild*.jpg' | wc -l)" -eq 2 ] || fail "the archive's run left $(ls "$ftp/Brennwick")"
i=1
for f in $(find "$ablage" -maxdepth 1 -name '*.jpg' | sort); do
  cmp -s "$f" "$ftp/Brennwick/Bild0$i.jpg" || fail "Bild0$i.jpg is not $(basename "$f")"
  i=$((i + 1))
done
grep -q "  Zu sendende Bilder wählen: 2 Bilder gewählt" "$WORK/log_ablage.txt" || fail "no choice line in the archive's log"
grep -q "    - Geprüft: 2 von 2 Dateien angekommen." "$WORK/log_ablage.txt" || fail "no check line in the archive's log"
echo "send ok: $gesendet images of the branch, then 2 of the archive on the stick, checked"
