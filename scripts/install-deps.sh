#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and
# only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential
  cmake
  libfltk1.3-dev
  libgtest-dev
  googletest
)
if [ "${1:-}" = "--test" ]; then
  packages+=(
    xvfb
    xauth
    xdotool
    x11-utils
    imagemagick
    python3
    clang
    libclang-rt-14-dev
    dpkg-dev
    desktop-file-utils
    file
    man-db
    groff-base
    librsvg2-bin
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
