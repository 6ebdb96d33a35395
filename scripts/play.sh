#!/usr/bin/env bash
# Installs what is missing, builds Kobanto and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake --preset release -DKOBANTO_TESTS=OFF -DKOBANTO_BENCH=OFF >/dev/null
cmake --build --preset release --target kobanto
exec build/release/view/kobanto
