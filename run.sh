#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Lumadeck on a data folder of its own.
#   ./run.sh [arguments for Lumadeck]
# The data folder is lumadeck-home/ beside this script (LUMADECK_HOME for another one);
# the first start there opens the first-start dialog.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
lumadeck_install_packages

export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMADECK_BUILD_TESTS=OFF >/dev/null
cmake --build build-release

HOME_DIR="${LUMADECK_HOME:-$PWD/lumadeck-home}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Lumadeck is built (build-release/bin/Lumadeck), but there is no display to show it on."
  echo "Start it on a desktop session, or under a virtual display with:"
  echo "  xvfb-run -a ./run.sh"
  echo "or take a picture of its main window with:"
  echo "  scripts/screenshot.sh build-release/bin/Lumadeck docs/hauptfenster.png"
  exit 1
fi
mkdir -p "$HOME_DIR"
echo "Starting Lumadeck with the data folder $HOME_DIR"
exec build-release/bin/Lumadeck --home "$HOME_DIR" "$@"
