#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows build's tests in the (new or empty) folder given:
#   scripts/wine-prefix.sh FOLDER
# Creating a prefix takes seconds; a test run makes one and all its tests share it.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
# No display is needed to set the prefix up, and none must be touched.
DISPLAY='' wineboot --init >/dev/null 2>&1
trap 'rm -f "${reg:-}"' EXIT
# regedit reads version-5 files as UTF-16 with CR LF line ends.
for file in tests/e2e_wine/japanese_fonts.reg tests/support/contract_test_windows.reg; do
  reg=$(mktemp "${TMPDIR:-/tmp}/kobanto-prefix.XXXXXX.reg")
  { printf '\xff\xfe'; sed 's/$/\r/' "$here/$file" | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
  DISPLAY='' wine regedit "$(winepath -w "$reg")" >/dev/null 2>&1
  rm -f "$reg"
done
wineserver -w
