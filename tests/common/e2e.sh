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

# Runs "$SELF --inner ARGS..." inside a fresh virtual display of 1300 x 1060.
im_display() {
  unset QT_QPA_PLATFORM
  xvfb-run -a -s "-screen 0 1300x1060x24" "$SELF" --inner "$@"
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
