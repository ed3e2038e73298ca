#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
lumadeck_install_packages

export CCACHE_BASEDIR="$PWD"
# Builds in other folders (worktrees, a clean clone) share the cache; the debug info then
# names the folder that first compiled a file, which only a debugger notices.
export CCACHE_NOHASHDIR=1
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMADECK_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR"
cd "$BUILD_DIR"
ctest --output-on-failure -j2 --timeout 600 "$@"
