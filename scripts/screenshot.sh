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

# The first start, the main window's photograph and the normal end, as the
# end-to-end roads do them.
source "tests/common/e2e.sh"

# Runs inside the virtual display.
inner() {
  local bin="$1" out="$2" home="$3" firma="$4"
  erster_start "$bin" "$home" "$firma"
  fotografiere_gemalt "$HAUPTFENSTER" "$out"
  # Ends like a closed window: the settings are written.
  beende "$LUMADECK_PID"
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
