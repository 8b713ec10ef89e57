#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and
# only those that are missing. Uses sudo when not run as root.
# Usage: install-deps.sh [--test] [--list]
#   --test  also what the tests need
#   --list  print the names of the packages, one a line, and install nothing
set -euo pipefail

test_too=0
list_only=0
for arg in "$@"; do
  case "$arg" in
    --test) test_too=1 ;;
    --list) list_only=1 ;;
    *)
      echo "install-deps.sh: unknown option '$arg' (usage: install-deps.sh [--test] [--list])" >&2
      exit 2
      ;;
  esac
done

packages=(
  build-essential
  cmake
  libfltk1.3-dev
  zlib1g-dev
  libgtest-dev
  googletest
  gettext
  fonts-dejavu-core
)
if [ "$test_too" -eq 1 ]; then
  packages+=(
    xvfb
    xauth
    xdotool
    x11-utils
    xclip
    imagemagick
    python3
    clang
    libclang-rt-14-dev
    clang-format
    dpkg-dev
    desktop-file-utils
    shared-mime-info
    libxml2-utils
    appstream
    lintian
    file
    man-db
    groff-base
    librsvg2-bin
  )
fi

if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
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
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
