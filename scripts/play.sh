#!/usr/bin/env bash
# Installs what is missing, builds Kobanto and starts it; arguments go to the game
# (scripts/play.sh --help).
#   scripts/play.sh                 builds in build/release
#   BUILD_DIR=DIR scripts/play.sh   builds in DIR instead
# The tree is configured as the release preset has it, with nothing switched off: the same
# tree then serves cmake --install, cpack, ctest (after a full build) and bench/run-all.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
build=${BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
# The game, with everything that is installed beside it (icons, manual page).
cmake --build "$build" --target kobanto
exec "$build/view/kobanto" "$@"
