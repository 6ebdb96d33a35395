#!/usr/bin/env bash
# Installs what is missing, builds Kobanto and starts it; arguments go to the game
# (scripts/play.sh --help).
#   scripts/play.sh                 builds in build/release
#   BUILD_DIR=DIR scripts/play.sh   builds in DIR instead
# The tree is configured as the release preset has it, with nothing switched off: the same
# tree then serves cmake --install, cpack, ctest (after a full build) and bench/run-all.sh.
# The first run installs and configures; later runs only build what changed (the build itself
# configures again when a CMake file has changed), so that a built game starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  scripts/install-deps.sh run
  cmake --preset release -B "$build" >/dev/null
fi
# The game, with everything that is installed beside it (icons, manual pages).
cmake --build "$build" --target kobanto
exec "$build/view/kobanto" "$@"
