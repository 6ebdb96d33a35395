#!/usr/bin/env bash
# Installs what is missing, builds Kobanto twice (optimised, and Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer), runs the fuzzers of the settings parser and of the file layer for a
# bounded time and the whole test suite in both builds. The last lines are ctest's summary of the
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

echo "== Formatting"
scripts/check-format.sh

echo "== Optimised build"
cmake --preset release -DKOBANTO_TESTS=ON -DKOBANTO_BENCH=ON >/dev/null
cmake --build --preset release

echo "== Sanitizer build"
cmake --preset asan -DKOBANTO_TESTS=ON >/dev/null
cmake --build --preset asan

echo "== Fuzzing the settings parser and the file layer"
scripts/fuzz-profile.sh "${KOBANTO_FUZZ_SECONDS:-60}"

echo "== Tests, optimised build"
ctest --preset release

echo "== Tests, sanitizer build"
ctest --preset asan
