#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Sourced by run.sh and test.sh; does nothing when everything is present.
LUMADECK_PACKAGES=(
  cmake ninja-build ccache g++ pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-gtk-platformtheme
  libsodium-dev
  fonts-liberation2 fonts-dejavu-core
  python3 python3-pyftpdlib
  xvfb xauth xdotool xclip x11-utils imagemagick curl
  dpkg-dev file desktop-file-utils appstream lintian
)

lumadeck_install_packages() {
  local missing=()
  local p
  for p in "${LUMADECK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
