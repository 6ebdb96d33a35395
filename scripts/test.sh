#!/usr/bin/env bash
# Installs what is missing, builds Kobanto twice (optimised, and Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer) and once for Windows, runs the fuzzers of the settings parser and
# of the file layer for a bounded time, the Windows build's tests under Wine and the whole test
# suite in both Linux builds (in the sanitizer build each end-to-end scenario once, with a window
# manager: label wm_twin). The last lines are ctest's summary of the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

# The 32-bit Windows build needs the i386 architecture on the system: only when asked for.
i386=${KOBANTO_I386:-0}
scripts/install-deps.sh test

echo "== Formatting"
scripts/check-format.sh

echo "== Optimised build"
cmake --preset release -DKOBANTO_TESTS=ON -DKOBANTO_BENCH=ON >/dev/null
cmake --build --preset release

echo "== Sanitizer build"
cmake --preset asan -DKOBANTO_TESTS=ON >/dev/null
cmake --build --preset asan

echo "== Windows builds (mingw-w64, 64 and 32 bits)"
cmake --preset win32 -DKOBANTO_TESTS=ON >/dev/null
cmake --build --preset win32
if [ "$i386" = 1 ]; then
  cmake --preset win32-i686 -DKOBANTO_TESTS=ON >/dev/null
  cmake --build --preset win32-i686
else
  echo "The 32-bit Windows build and its tests are skipped: KOBANTO_I386=1 scripts/test.sh adds them (and the i386 architecture with 32-bit Wine)"
fi

echo "== Fuzzing the settings parser and the file layer"
scripts/fuzz-profile.sh "${KOBANTO_FUZZ_SECONDS:-60}"

echo "== Tests, optimised build"
ctest --preset release

echo "== Tests, Windows build under Wine"
# One prefix for the whole run (making one takes seconds), removed afterwards with its server.
wine_prefix=$(mktemp -d "${TMPDIR:-/tmp}/kobanto-wine.XXXXXX")
end_wine() {
  WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
  rm -rf "$wine_prefix"
}
trap end_wine EXIT
scripts/wine-prefix.sh "$wine_prefix"
# Where the 32-bit pass follows, the 64-bit one leaves it the end-to-end runs without a window
# manager (label wm_twin): the same code but for the pointer size, each scenario still run here
# with a window manager.
if [ "$i386" = 1 ]; then
  WINEPREFIX=$wine_prefix ctest --preset win32 -LE '^wm_twin$'
else
  WINEPREFIX=$wine_prefix ctest --preset win32
fi
# The 32-bit build, the one the game was first written for: every test, its end-to-end runs
# (with and without a window manager) and the settings kill test too.
if [ "$i386" = 1 ]; then
  WINEPREFIX=$wine_prefix ctest --preset win32-i686
fi
end_wine
trap - EXIT

echo "== Tests, sanitizer build"
ctest --preset asan
