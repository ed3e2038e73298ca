# What the end-to-end scripts share (sourced, not run): the script runs itself again
# inside a virtual display, and waits for the program's windows by polling with
# generous time-outs, so a slow machine only makes a road slower, never red.

# Stops the script. Inside the display it lists the visible windows and, when FOTO
# names a file, takes a picture of the screen into it.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
      echo "  window $w: $(xdotool getwindowname "$w" 2>/dev/null) $(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')" >&2
    done
    if [ -n "${FOTO:-}" ]; then import -window root "$FOTO" 2>/dev/null || true; fi
  fi
  exit 1
}

# Fails unless every tool named is installed (./test.sh installs them).
braucht() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (see scripts/packages.sh)"
  done
}

# Inside the display (the script was started with --inner): runs the script's
# function inner with the other arguments and ends the script with its status.
innen() {
  if [ "${1:-}" = "--inner" ]; then
    shift
    inner "$@"
    exit $?
  fi
}

# Runs "$SELF --inner ARGS..." inside a fresh virtual display of 1300 x 1060, as a
# user without a desktop folder (see ohne_desktop), whose home is $WORK/nutzer.
im_display() {
  unset QT_QPA_PLATFORM
  ohne_desktop "${WORK:?the road sets WORK before im_display}/nutzer"
  xvfb-run -a -s "-screen 0 1300x1060x24" "$SELF" --inner "$@"
}

# Makes $1 the home folder of what runs from here on, with the configuration, data
# and cache folders inside it. Fresh accounts, servers and desktops in other
# languages have no "~/Desktop" and no user-dirs entry for one, so the roads run
# that way; fails when the folder has either.
ohne_desktop() {
  export HOME="$1"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  unset XDG_DESKTOP_DIR
  mkdir -p "$XDG_CONFIG_HOME"
  [ ! -e "$HOME/Desktop" ] || fail "the road's home folder has a desktop folder: $HOME/Desktop"
  if grep -qs '^[[:space:]]*XDG_DESKTOP_DIR' "$XDG_CONFIG_HOME/user-dirs.dirs"; then
    fail "the road's home folder names a desktop folder in $XDG_CONFIG_HOME/user-dirs.dirs"
  fi
}

# Ends the program as a closed session does (the settings and lists are written)
# and waits for it; fails unless it ends cleanly.
beende() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" || fail "the program ended with status $? after SIGTERM"
}

# The visible windows whose name matches $1, one id per line.
fenster() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# The visible dialogs (message boxes included) whose name matches $1. Menus and
# tooltips carry the program's title too, but are no dialogs.
dialoge() {
  local id
  for id in $(fenster "$1"); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' && echo "$id"
  done
  return 0
}

# Polls until a window (warte_fenster) or a dialog (warte_dialog) named like $1
# appears, other than the ids given after it; prints its id.
warte_fenster() { _warte_auf fenster "$@"; }
warte_dialog() { _warte_auf dialoge "$@"; }
_warte_auf() {
  local quelle="$1" muster="$2" id
  shift 2
  for _ in $(seq 1 240); do
    for id in $("$quelle" "$muster"); do
      case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
    sleep 0.5
  done
  return 1
}

# Polls until window $1 is no longer visible.
warte_weg() {
  for _ in $(seq 1 240); do
    fenster '.' | grep -qx "$1" || return 0
    sleep 0.5
  done
  return 1
}

# Polls until program $1 shows at least $2 popup windows (a menu and its submenus).
warte_menue() {
  local w n
  for _ in $(seq 1 240); do
    n=0
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
      xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && n=$((n + 1))
    done
    [ "$n" -ge "$2" ] && return 0
    sleep 0.25
  done
  return 1
}

# Starts Lumadeck $1 on the fresh data folder $2, answers the first-start dialog with
# the company $3 and waits for the main window. Sets LUMADECK_PID and HAUPTFENSTER.
erster_start() {
  local bin="$1" home="$2" firma="$3" dlg
  "$bin" --home "$home" &
  LUMADECK_PID=$!
  dlg="$(warte_fenster 'BRENNWICK Factory - Lumadeck')" || { kill "$LUMADECK_PID"; fail "the first-start dialog did not appear"; }
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$firma"
  xdotool key Return
  HAUPTFENSTER="$(warte_fenster '^BRENNWICK Factory - Lumadeck$' "$dlg")" \
    || { kill "$LUMADECK_PID"; fail "the main window did not appear"; }
}

# Photographs window $1 into $2 until its thumbnail column has painted: it shows a
# picture (many colours) and two photographs half a second apart agree there (the
# running text moves, so only that column counts). After a minute the last stays.
fotografiere_gemalt() {
  local vorher="" jetzt
  for _ in $(seq 1 120); do
    sleep 0.5
    import -window "$1" "$2" 2>/dev/null || continue
    jetzt="$(convert "$2" -crop 300x600+0+280 +repage -format '%k %#' info: 2>/dev/null || true)"
    if [ -n "$jetzt" ] && [ "$jetzt" = "$vorher" ] && [ "${jetzt%% *}" -gt 50 ]; then return 0; fi
    vorher="$jetzt"
  done
}

# The mean colour "r g b" (0-255) of the square of 2*$4+1 pixels around $2,$3 in the
# picture file $1.
farbe_bei() {
  local r="${4:-2}"
  convert "$1" -crop $((2 * r + 1))x$((2 * r + 1))+$(($2 - r))+$(($3 - r)) +repage \
    -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

# The mean colour "r g b" around the screen point $1,$2.
farbe_am_schirm() {
  local foto
  foto="$(mktemp --suffix=.png)"
  import -window root -crop 5x5+$(($1 - 2))+$(($2 - 2)) +repage "$foto" 2>/dev/null || { rm -f "$foto"; return 1; }
  farbe_bei "$foto" 2 2 2
  rm -f "$foto"
}

# True when the colours "r g b" $1 and $2 differ by at most $3 (default 24) in every channel.
farben_gleich() {
  local a b d i toleranz="${3:-24}"
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ "${#a[@]}" -eq 3 ] && [ "${#b[@]}" -eq 3 ] || return 1
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ "${d#-}" -le "$toleranz" ] || return 1
  done
}

# Polls until the screen around $1,$2 has the colour $3 (within the tolerance of
# farben_gleich); prints the colour last seen and fails when it never came.
warte_farbe() {
  local jetzt=""
  for _ in $(seq 1 120); do
    jetzt="$(farbe_am_schirm "$1" "$2" || true)"
    if farben_gleich "$jetzt" "$3"; then echo "$jetzt"; return 0; fi
    sleep 0.5
  done
  echo "$jetzt"
  return 1
}

# The main window's preview area, from the window's left and top and bottom edge:
# right of the left panel, between the top band and the status bar. A picture is
# fitted into it centred, so its middle shows the middle of the chosen picture.
VORSCHAU_LINKS=320; VORSCHAU_OBEN=86; STATUSLEISTE=24
# Sets VX and VY to the middle of the preview of main window $1 on the screen.
vorschau_mitte() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  VX=$((X + (VORSCHAU_LINKS + WIDTH) / 2))
  VY=$((Y + (VORSCHAU_OBEN + HEIGHT - STATUSLEISTE) / 2))
}

# The range dialog of "Zeitraum..." (its fixed layout, from its top left corner):
# "immer" of "gültig ab", the year of its date, and "Ok".
ABIMMER_X=264; ABJAHR_X=135; AB_Y=117; OK_X=195; OK_Y=179
# Waits for the range dialog over main window $1 and, with the mouse, gives the
# chosen slide a first day a year ahead ("gültig ab" not "immer", year up), "Ok".
ab_naechstem_jahr() {
  local dlg
  dlg=$(warte_dialog BRENNWICK "$1") || fail "the range dialog did not appear"
  sleep 1
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  xdotool mousemove $((X + ABIMMER_X)) $((Y + AB_Y)) click 1; sleep 0.4   # "immer" off
  xdotool mousemove $((X + ABJAHR_X)) $((Y + AB_Y)) click 1; sleep 0.4    # into the year
  xdotool key Up; sleep 0.3                                                 # a year ahead
  xdotool mousemove $((X + OK_X)) $((Y + OK_Y)) click 1; sleep 0.4
  warte_weg "$dlg" || fail "the range dialog stayed open"
}
