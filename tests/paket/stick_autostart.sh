#!/usr/bin/env bash
# The display stick's start script: set up by lumadeck-stick-einrichten, it runs the
# player on the login folder, starts it again when it is killed, installs a player that
# a send brings only when its signature holds, and stops when the player ends normally.
#   stick_autostart.sh STICK_SCRIPTS PLAYER CLI WORK_DIR
set -euo pipefail
SKRIPTE="$1"
PLAYER="$2"
CLI="$3"
WORK="$4"
rm -rf "$WORK"
mkdir -p "$WORK/home" "$WORK/bin" "$WORK/anmeldung"
fail() { echo "FAIL: $*" >&2; [ -f "$WORK/stick.log" ] && cat "$WORK/stick.log" >&2; exit 1; }
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
ln -s "$CLI" "$WORK/bin/lumadeck-cli"
export PATH="$WORK/bin:$PATH" LUMADECK_DIASHOW="$PLAYER" LUMADECK_STICK_PAUSE=0.2

# The player's pid, once it runs with the login folder as its working folder.
spieler() {
  local i pid
  for i in $(seq 1 200); do
    pid="$(pgrep -f -- "/Pfad=$WORK/anmeldung/Brennwick/" | head -n 1 || true)"
    if [ -n "$pid" ] && [ "$pid" != "${1:-}" ] && [ "$(readlink "/proc/$pid/cwd")" = "$WORK/anmeldung" ]; then
      echo "$pid"; return 0
    fi
    sleep 0.1
  done
  return 1
}

# Setup: settings and the autostart entry.
"$SKRIPTE/lumadeck-stick-einrichten" "$WORK/anmeldung" --zeit 5 >/dev/null
grep -q '^Exec=lumadeck-stick$' "$XDG_CONFIG_HOME/autostart/de.lumadeck.Stick.desktop" || fail "autostart entry"
grep -q "^ANMELDEORDNER=$WORK/anmeldung$" "$XDG_CONFIG_HOME/lumadeck/stick.conf" || fail "settings"
[ -d "$WORK/anmeldung/Brennwick" ] || fail "image folder not made"
"$SKRIPTE/lumadeck-stick-einrichten" "$WORK/anmeldung" --schluessel 'x;rm -rf /' 2>/dev/null && fail "bad key taken"

"$SKRIPTE/lumadeck-stick" 2>"$WORK/stick.log" &
stick=$!
trap 'kill $stick 2>/dev/null || true; pkill -f -- "/Pfad=$WORK/anmeldung/" || true' EXIT

erster="$(spieler)" || fail "player not started"
grep -q -- '/Zeit=5' "/proc/$erster/cmdline" || fail "seconds per image not passed"
kill -9 "$erster"
zweiter="$(spieler "$erster")" || fail "player not restarted after it was killed"
grep -q 'endete mit 137' "$WORK/stick.log" || fail "restart not logged"

# A send brings a player that is not signed by a key the stick knows: not taken.
cat >"$WORK/anmeldung/Lumadeck_Diashow.exe" <<EOT
#!/bin/sh
touch "$WORK/fremd_lief"
exec sleep 60 "\$@"
EOT
kill -9 "$zweiter"
dritter="$(spieler "$zweiter")" || fail "player not restarted"
[ ! -e "$WORK/fremd_lief" ] || fail "an unsigned player program ran"
grep -q 'nicht übernommen: kein Schlüssel' "$WORK/stick.log" || fail "refusal not logged"

# The user ends the player (exit code 0): the script ends too.
kill "$stick"; wait "$stick" 2>/dev/null || true
pkill -f -- "/Pfad=$WORK/anmeldung/" || true

# With the office PC's key: a signed player is installed and run, a tampered one is not.
schluessel="$("$CLI" schluessel)"
"$SKRIPTE/lumadeck-stick-einrichten" "$WORK/anmeldung" --schluessel "$schluessel" >/dev/null
cat >"$WORK/anmeldung/Lumadeck_Diashow.exe" <<EOT
#!/bin/sh
touch "$WORK/signiert_lief"
exit 0
EOT
"$CLI" signiere "$WORK/anmeldung/Lumadeck_Diashow.exe"
echo "# geaendert" >>"$WORK/anmeldung/Lumadeck_Diashow.exe"
timeout 20 "$SKRIPTE/lumadeck-stick" 2>"$WORK/stick.log" &
stick=$!
vierter="$(spieler)" || fail "player not started with a tampered upload"
[ ! -e "$WORK/signiert_lief" ] || fail "a tampered player program ran"
grep -q 'Signatur ungültig' "$WORK/stick.log" || fail "tampering not logged"
kill "$stick"; wait "$stick" 2>/dev/null || true
pkill -f -- "/Pfad=$WORK/anmeldung/" || true

"$CLI" signiere "$WORK/anmeldung/Lumadeck_Diashow.exe"
timeout 20 "$SKRIPTE/lumadeck-stick" 2>"$WORK/stick.log" || fail "script did not end after a normal end of the player"
[ -e "$WORK/signiert_lief" ] || fail "the signed player program did not run"
cmp -s "$WORK/anmeldung/Lumadeck_Diashow.exe" "$XDG_DATA_HOME/lumadeck/Lumadeck_Diashow" || fail "signed player not installed"
echo "stick ok"
