#!/usr/bin/env bash
# Installs the Debian packages Kobanto needs, and only those that are missing.
#   scripts/install-deps.sh run    what building and playing needs
#   scripts/install-deps.sh test   that, plus what the test suite and the benchmarks need
set -euo pipefail

profile=${1:-run}
# Qt's platform plugins for X11 and Wayland sessions are only recommended by its libraries, and
# recommendations are not installed here.
packages=(build-essential cmake ninja-build qt6-base-dev libxcb1-dev qt6-qpa-plugins qt6-wayland
          fonts-ipafont-mincho fonts-liberation)
if [ "$profile" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libxcb-xtest0-dev xvfb xdotool imagemagick openbox
             x11-utils clang libclang-rt-14-dev clang-format locales-all
             weston xwayland lintian desktop-file-utils appstream devscripts)
  # The Windows build: mingw-w64 cross compilers, GoogleTest's sources to build for it, and Wine
  # to run its tests.
  packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64)
  # The 32-bit build runs under the 32-bit half of Wine, from the i386 architecture.
  packages+=(wine32:i386)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
