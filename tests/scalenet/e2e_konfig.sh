#!/usr/bin/env bash
# The real program under a virtual display: "Programm konfigurieren" -> new branch ->
# new FTP target on a local FTP server with "Test" -> OK; then "Scannen..." of
# 127.0.0.1 through lumadeck-netscan -> the device found is taken over as a target.
# After the program has ended "Filialen.dat" holds both targets, the password
# protected. Only loopback addresses are used.
#   e2e_konfig.sh LUMADECK_BINARY WORK_DIR
set -euo pipefail
SELF="$(realpath "$0")"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"

source "$SRC/tests/common/e2e.sh"

# Waits until a window of that caption and size (WxH) is visible; prints its id.
warte_auf() {
  local name="$1" groesse="$2" i w
  for i in $(seq 1 120); do
    for w in $(fenster "$name"); do
      if [ -z "$groesse" ] || [ "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}')" = "$groesse" ]; then
        echo "$w"; return 0
      fi
    done
    sleep 0.25
  done
  return 1
}
# Waits for a visible window of that caption other than the ones given; prints its id.
neues_fenster() {
  local name="$1" i w
  shift
  for i in $(seq 1 120); do
    for w in $(fenster "$name"); do
      case " $* " in *" $w "*) continue ;; esac
      # Only a window that stays (not one that flashes up while another is made).
      sleep 0.5
      if fenster "$name" | grep -qx "$w"; then echo "$w"; return 0; fi
    done
    sleep 0.25
  done
  return 1
}
taste() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
tippe() { xdotool type --delay 30 "$1"; sleep 0.2; }
# Without a window manager the keyboard does not come back to a window by itself.
fokus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.3; }
# Opens the tree's context menu with the keyboard and walks it.
menue() { taste Menu; taste "$@"; }

inner() {
  local bin="$1" home="$2"
  local titel='BRENNWICK Factory - Lumadeck'
  "$bin" --home "$home" &
  local pid=$!
  trap 'kill "$pid" 2>/dev/null || true' RETURN
  local wnd
  wnd="$(warte_auf "^$titel\$" "")" || fail "the main window did not appear"
  sleep 2
  # "Programm konfigurieren..." is the fourth button of the tool bar right of the logo;
  # walk along the bar until the configuration dialog (1021x451) opens.
  local konfig="" x
  for x in $(seq 420 8 476); do
    xdotool mousemove --window "$wnd" "$x" 68 click 1
    if konfig="$(warte_auf "^$titel\$" 1021x451 2>/dev/null)"; then break; fi
    # Something else opened (another tool): close it again.
    for w in $(fenster "$titel"); do [ "$w" != "$wnd" ] && { fokus "$w"; taste Escape; }; done
    konfig=""
  done
  [ -n "$konfig" ] || fail "the configuration dialog did not open"
  xdotool windowfocus --sync "$konfig" 2>/dev/null || true
  # Focus into the tree (a click on an empty spot of it).
  xdotool mousemove --window "$konfig" 400 380 click 1
  sleep 0.5

  # New branch: menu "Neu" -> "Filiale...".
  menue Down Right Return
  local filiale
  filiale="$(warte_auf "^$titel\$" 473x173)" || fail "the branch dialog did not open"
  fokus "$filiale"
  taste Tab
  tippe "Filiale Ost"
  # Tab past "Aktiv" and "Max. Bilder" to "Ok" (Enter would mean "Abbrechen").
  taste Tab Tab Tab space
  warte_weg "$filiale" || fail "the branch dialog did not close"
  fokus "$konfig"

  # New target of the new (selected) branch: "Neu" -> "Ziel...".
  menue Down Right Down Return
  local ziel
  ziel="$(warte_auf "^$titel\$" 370x530)" || fail "the target dialog did not open"
  fokus "$ziel"
  taste Tab
  tippe "Kasse 1"
  taste Tab
  tippe "P" # "PC-Stick": the FTP page
  taste alt+h; tippe "127.0.0.1"
  taste alt+p ctrl+a; tippe "$FTP_PORT"
  taste alt+b ctrl+a; tippe "waage"
  taste alt+w; tippe "Geheim-7731"
  # "Test" (past "Klartext" and "Passiv"): the FTP browser connects and shows the login folder.
  taste Tab Tab Tab space
  local browser
  browser="$(neues_fenster "$titel" "$wnd" "$konfig" "$ziel")" || fail "the FTP browser did not open"
  echo "FTP browser: $(xdotool getwindowgeometry "$browser" | awk '/Geometry/ {print $2}')"
  fokus "$browser"
  taste Escape
  warte_weg "$browser" || fail "the FTP browser did not close"
  fokus "$ziel"
  # From "Test" on to "Ok".
  taste Tab space
  warte_weg "$ziel" || fail "the target dialog did not close"
  fokus "$konfig"

  # "Scannen..." sits near the end of the menu; its address box has its own caption.
  local adresse="" n
  for n in 1 2; do
    taste Menu
    for _ in $(seq 1 "$n"); do taste Up; done
    taste Return
    if adresse="$(warte_auf '^Adresse für Netzscan$' "" 2>/dev/null)"; then break; fi
    for w in $(fenster "$titel"); do [ "$w" != "$wnd" ] && [ "$w" != "$konfig" ] && { fokus "$w"; taste Escape; }; done
    fokus "$konfig"
    adresse=""
  done
  [ -n "$adresse" ] || fail "the scan's address box did not open"
  fokus "$adresse"
  taste ctrl+a; tippe "127.0.0.1"; taste Return
  local netmap
  netmap="$(warte_auf "^$titel\$" 548x443)" || fail "the network map did not open after the scan"
  fokus "$netmap"
  # Check the first device and take it over.
  taste Down space Tab space
  warte_weg "$netmap" || fail "the network map did not close"
  fokus "$konfig"
  taste Escape
  warte_weg "$konfig" || fail "the configuration dialog did not close"
  sleep 1
  beende "$pid"
}
innen "$@"

BIN="$(realpath "$1")"
WORK="$2"
rm -rf "$WORK"
# The per-user key that protects the password is made in the road's own home folder
# (im_display), never in the developer's.
mkdir -p "$WORK/home/Filialen/Zentrale/Thumbnail" "$WORK/home/Daten/Scripte" "$WORK/ftp"

/usr/bin/python3 "$SRC/tests/fixtures/ftpserver.py" --root "$WORK/ftp" --user waage --password Geheim-7731 >"$WORK/ftp.out" 2>&1 &
FTP_PID=$!
trap 'kill "$FTP_PID" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do grep -q '^PORT ' "$WORK/ftp.out" 2>/dev/null && break; sleep 0.1; done
export FTP_PORT="$(awk '/^PORT / {print $2; exit}' "$WORK/ftp.out")"
[ -n "$FTP_PORT" ] || fail "the FTP server did not start"

home="$WORK/home"
printf '[Main]\r\nFirstStart=0\r\nTransUC3=%s\r\n' "$(dirname "$BIN")/lumadeck-netscan" >"$home/Lumadeck.ini"
printf '[Filialen]\r\nAnzahl=1\r\nNr1=1\r\nBez1=Zentrale\r\nBilderDir1=%s\r\nZiele1=0\r\nStandard1=1\r\n' \
  "$home/Filialen/Zentrale/" >"$home/Filialen/Filialen.dat"
# The scan program finds the local FTP server on its port (a key only tests set).
printf '[Host]\r\nsNetmapHostAddress=\r\n[Devices]\r\nNumber of Devices=1\r\nIP Address00=\r\n[Netscan]\r\nPort=%s\r\n' \
  "$FTP_PORT" >"$home/Daten/Scripte/UCTrans.ini"
printf '<scaledata/>\n' >"$home/Daten/Scripte/networkmap.xml"

export FOTO="$WORK/fehler.png"
im_display "$BIN" "$home"

dat="$home/Filialen/Filialen.dat"
grep -q '^Anzahl=2' "$dat" || fail "the new branch is not in Filialen.dat"
grep -q '^Bez2=Filiale Ost' "$dat" || fail "branch name"
grep -q '^Ziele2=2' "$dat" || fail "two targets expected"
grep -q '^Bez2_1=Kasse 1' "$dat" || fail "the FTP target"
grep -q "^Port2_1=$FTP_PORT" "$dat" || fail "the FTP target's port"
grep -q '^Typ2_1=4' "$dat" || fail "the FTP target's type (PC-Stick)"
grep -q '^Pwd2_1=enc1:' "$dat" || fail "the password is not protected"
! grep -q 'Geheim-7731' "$dat" || fail "the password is stored in the clear"
grep -q '^Bez2_2=Netscan 0' "$dat" || fail "the scanned device"
grep -q '^Host2_2=127.0.0.1' "$dat" || fail "the scanned device's address"
grep -q '^sNetmapHostAddress=127.0.0.1' "$home/Daten/Scripte/UCTrans.ini" || fail "UCTrans.ini"
echo "configuration ok: branch, FTP target with test, scanned device"
