#!/usr/bin/env bash
# Installs the Debian packages Kobanto needs, and only those that are missing.
#   scripts/install-deps.sh run          what building and playing needs
#   scripts/install-deps.sh test         that, plus what the test suite, the benchmarks, the
#                                        packages' tests and the 64-bit Windows build need
#   scripts/install-deps.sh test i386    that, plus the 32-bit Windows build's compiler and the
#                                        32-bit half of Wine to run it, which needs the i386
#                                        architecture added to the system (dpkg --add-architecture:
#                                        every later apt-get update fetches its package lists)
# KOBANTO_I386=1 in the environment stands for the word i386 after test.
set -euo pipefail

profile=${1:-run}
case "$profile ${2:-}" in
  "run " | "test ") i386=${KOBANTO_I386:-0} ;;
  "test i386") i386=1 ;;
  *)
    echo "usage: scripts/install-deps.sh run | test [i386]" >&2
    exit 2
    ;;
esac
# Qt's platform plugins for X11 and Wayland sessions are only recommended by its libraries, and
# recommendations are not installed here.
packages=(build-essential cmake ninja-build qt6-base-dev libxcb1-dev qt6-qpa-plugins qt6-wayland
          fonts-ipafont-mincho fonts-liberation)
if [ "$profile" = test ]; then
  # locales: the sources a comma locale is built from for one test (no precompiled locales).
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libxcb-xtest0-dev xvfb xdotool imagemagick openbox
             x11-utils clang libclang-rt-14-dev clang-format locales fontconfig
             weston xwayland lintian desktop-file-utils appstream devscripts debhelper git)
  # The Windows build: the 64-bit mingw-w64 cross compiler, GoogleTest's sources to build for it,
  # and Wine to run its tests.
  packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
  if [ "$i386" = 1 ]; then
    # The 32-bit build, which runs (its build-time tools as well) under the 32-bit half of Wine.
    packages+=(g++-mingw-w64-i686-posix wine32:i386)
  fi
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
