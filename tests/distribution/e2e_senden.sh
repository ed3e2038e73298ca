#!/usr/bin/env bash
# The real program sends a branch's images to three display sticks at once on the
# FTP fixture (one login each): first start, three stick targets on 127.0.0.1,
# "Senden..." in the main window, the branch checked, every image chosen, the run,
# the log with its check lines and its summary, the window's help page on F1, and
# the files on the servers. Then the same from an archive: its page in the main
# window, "Senden...", its two pictures on every stick.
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

  # The FTP fixture with the logins stick1 ... stick3; each stick already holds its
  # player, so only images and markers go up.
  local s
  for s in 1 2 3; do
    mkdir -p "$ftp/stick$s"
    : > "$ftp/stick$s/Lumadeck_Diashow.exe"
  done
  /usr/bin/python3 "$SRC/tests/fixtures/ftpserver.py" --root "$ftp" --user stick --password "E2e-Geheim" --users 3 \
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

  # Three active stick targets on the first branch, reached by FTP.
  /usr/bin/python3 - "$home/Filialen/Filialen.dat" "$port" <<'EOF'
import sys
datei, port = sys.argv[1], sys.argv[2]
zeilen = open(datei, encoding="utf-8-sig").read().splitlines()
neu = {"Anzahl": "1", "Aktiv1": "1", "Ziele1": "3"}
for j in (1, 2, 3):
    for k, v in {"Nr": str(j), "Bez": "Stick E2E %d" % j, "Typ": "4", "Zieltyp": "1", "Aktiv": "1",
                 "Host": "127.0.0.1", "Port": port, "User": "stick%d" % j, "Pwd": "E2e-Geheim",
                 "Passiv": "1", "MaxBilder": "15"}.items():
        neu["%s1_%d" % (k, j)] = v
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
  # sent with every picture chosen; waits for every stick's last marker and the
  # summary, and copies the log into $1.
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
      [ -f "$ftp/stick1/update_ok.txt" ] && [ -f "$ftp/stick2/update_ok.txt" ] && [ -f "$ftp/stick3/update_ok.txt" ] && break
      sleep 0.5
    done
    [ -f "$ftp/stick1/update_ok.txt" ] && [ -f "$ftp/stick2/update_ok.txt" ] && [ -f "$ftp/stick3/update_ok.txt" ] \
      || { kill "$pid"; fail "the run did not finish"; }
    # The log, clicked where a user reads it (right of the tree), until it holds the summary.
    for _ in $(seq 1 40); do
      sleep 1
      xdotool mousemove --window "$senden" 700 200 click 1
      xdotool key ctrl+a ctrl+c
      sleep 0.5
      xclip -o -selection clipboard >"$1" 2>/dev/null || true
      grep -q "Zielen gesendet" "$1" && break
    done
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
  for s in 1 2 3; do
    (cd "$ftp/stick$s/Brennwick" && md5sum Bild*.jpg) >"$work/filiale$s.md5"
  done

  # The archive: its page, its row, "Senden..." again.
  rm -f "$ftp"/stick*/update_ok.txt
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
for s in 1 2 3; do
  gesendet=$(wc -l <"$WORK/filiale$s.md5")
  [ "$gesendet" -eq "$bilder" ] || fail "$gesendet of $bilder images on stick $s"
  grep -q " Bild01.jpg$" "$WORK/filiale$s.md5" || fail "Bild01.jpg missing on stick $s"
  cmp -s "$WORK/filiale1.md5" "$WORK/filiale$s.md5" || fail "stick $s got other images than stick 1"
  [ -f "$ftp/stick$s/update.txt" ] || fail "update.txt missing on stick $s"
done
cat "$WORK/log.txt"
for s in 1 2 3; do
  grep -q "  Bilder für Ziel \"Stick E2E $s\" werden gesendet" "$WORK/log.txt" || fail "no line of target $s in the log"
done
[ "$(grep -c "    - Kopiere $bilder von $bilder" "$WORK/log.txt")" -eq 3 ] || fail "not three progress lines in the log"
[ "$(grep -c "    - Geprüft: $bilder von $bilder Dateien angekommen." "$WORK/log.txt")" -eq 3 ] || fail "not three check lines in the log"
grep -q "^3 von 3 Zielen gesendet und geprüft.$" "$WORK/log.txt" || fail "no summary in the log"
if grep -q "E2e-Geheim" "$WORK/log.txt"; then fail "the password is in the log"; fi
# Each target's last result is kept in the data folder.
grep -q '"Ziel": "Stick E2E 3"' "$WORK/home/Daten/Sendestatus.json" || fail "no status of the third stick"

# The archive's run replaced them by its two pictures, in name order.
cat "$WORK/log_ablage.txt"
ablage="$WORK/home/Ablagen/Sommer"
for s in 1 2 3; do
  [ "$(find "$ftp/stick$s/Brennwick" -maxdepth 1 -name 'Bild*.jpg' | wc -l)" -eq 2 ] \
    || fail "the archive's run left $(ls "$ftp/stick$s/Brennwick") on stick $s"
  i=1
  for f in $(find "$ablage" -maxdepth 1 -name '*.jpg' | sort); do
    cmp -s "$f" "$ftp/stick$s/Brennwick/Bild0$i.jpg" || fail "Bild0$i.jpg on stick $s is not $(basename "$f")"
    i=$((i + 1))
  done
done
grep -q "  Zu sendende Bilder wählen: 2 Bilder gewählt" "$WORK/log_ablage.txt" || fail "no choice line in the archive's log"
[ "$(grep -c "    - Geprüft: 2 von 2 Dateien angekommen." "$WORK/log_ablage.txt")" -eq 3 ] || fail "no check lines in the archive's log"
grep -q "^3 von 3 Zielen gesendet und geprüft.$" "$WORK/log_ablage.txt" || fail "no summary in the archive's log"
echo "send ok: $gesendet images of the branch, then 2 of the archive on three sticks at once, checked"
