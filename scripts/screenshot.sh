#!/usr/bin/env bash
# Starts Lumadeck on a fresh data folder under a virtual display, answers the
# first-start dialog, photographs the main window and ends the program normally.
#
#   scripts/screenshot.sh [LUMADECK_BINARY] [OUTPUT_PNG] [HOME_DIR]
#
# Defaults: build-release/bin/Lumadeck, docs/hauptfenster.png, a temporary folder.
# Needs xvfb-run, xdotool and ImageMagick's import (all in scripts/packages.sh).
set -euo pipefail
SELF="$(realpath "$0")"
cd "$(dirname "$0")/.."

# Runs inside the virtual display.
inner() {
  local bin="$1" out="$2" home="$3" firma="$4"
  "$bin" --home "$home" &
  local pid=$!
  # The first-start dialog comes before the main window.
  local dlg
  dlg="$(timeout 30 xdotool search --sync --onlyvisible --name 'BRENNWICK Factory - Lumadeck' | head -n1)" || {
    echo "The first-start dialog did not appear." >&2; kill "$pid"; return 1; }
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$firma"
  xdotool key Return
  # The main window: wait until it is there and has painted its thumbnails.
  local wnd=""
  for _ in $(seq 1 60); do
    wnd="$(xdotool search --onlyvisible --name '^BRENNWICK Factory - Lumadeck$' 2>/dev/null | head -n1 || true)"
    if [ -n "$wnd" ] && [ "$wnd" != "$dlg" ]; then break; fi
    sleep 0.5
  done
  if [ -z "$wnd" ] || [ "$wnd" = "$dlg" ]; then
    echo "The main window did not appear." >&2; kill "$pid"; return 1
  fi
  # Photographs until the thumbnail column has painted: it shows a picture (many
  # colours) and two photographs half a second apart agree there (the running text
  # moves, so only that column counts). After 30 s the last photograph stays.
  local vorher="" jetzt
  for _ in $(seq 1 60); do
    sleep 0.5
    import -window "$wnd" "$out" || continue
    jetzt="$(convert "$out" -crop 300x600+0+280 +repage -format '%k %#' info: 2>/dev/null || true)"
    if [ -n "$jetzt" ] && [ "$jetzt" = "$vorher" ] && [ "${jetzt%% *}" -gt 50 ]; then break; fi
    vorher="$jetzt"
  done
  # Ends like a closed window: the settings are written.
  kill -TERM "$pid"
  wait "$pid"
}
if [ "${1:-}" = "--inner" ]; then
  shift
  inner "$@"
  exit $?
fi

BIN="${1:-build-release/bin/Lumadeck}"
OUT="${2:-docs/hauptfenster.png}"
HOME_DIR="${3:-}"
FIRMA="${LUMADECK_FIRMA:-Muster Metzgerei}"

if [ ! -x "$BIN" ]; then
  echo "Lumadeck not found at $BIN; build it first (./run.sh or cmake --build)." >&2
  exit 2
fi
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (see scripts/packages.sh)." >&2; exit 2; }
done
if [ -z "$HOME_DIR" ]; then
  HOME_DIR="$(mktemp -d)"
  trap 'rm -rf "$HOME_DIR"' EXIT
fi
mkdir -p "$(dirname "$OUT")"
BIN="$(realpath "$BIN")"
OUT="$(realpath -m "$OUT")"

xvfb-run -a -s "-screen 0 1300x1060x24" "$SELF" --inner "$BIN" "$OUT" "$HOME_DIR" "$FIRMA"
echo "Screenshot: $OUT"
