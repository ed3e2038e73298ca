#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Lumadeck on a data folder of its own.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
lumadeck_install_packages

export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMADECK_BUILD_TESTS=OFF >/dev/null
cmake --build build-release

HOME_DIR="${LUMADECK_HOME:-$PWD/lumadeck-home}"
if [ ! -x build-release/bin/Lumadeck ]; then
  echo "Lumadeck is built up to its libraries; the main window is not part of this build yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Start Lumadeck on a desktop, or under a virtual display with:"
  echo "  xvfb-run -a ./run.sh"
  exit 1
fi
exec build-release/bin/Lumadeck --home "$HOME_DIR" "$@"
