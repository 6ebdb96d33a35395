#!/usr/bin/env bash
# The Windows download as a player gets it: the ZIP made by cpack, unpacked, holds one folder
# with the two programs, a README for players and the licence, both text files with Windows line
# ends, and nothing else; kobanto-odds.exe from the unpacked folder runs under Wine.
#   windows_zip.sh BUILD_DIR VERSION SYSTEM_NAME RUNNER
set -euo pipefail
build=$1
version=$2
system=$3
runner=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/kobanto-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== cpack"
cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
top=kobanto-$version-$system
zip=$work/out/$top.zip
[ -f "$zip" ] || fail "no $top.zip was made: $(ls "$work/out")"

echo "== unpacked"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
actual=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
expected="./$top/LICENSE.txt ./$top/README.txt ./$top/kobanto-odds.exe ./$top/kobanto.exe "
[ "$actual" = "$expected" ] || fail "the ZIP holds $actual"
echo "$(basename "$zip"): ${expected//.\/$top\//}"
dir=$work/unpacked/$top

# Every line of the text files ends in CR LF, so that every Windows editor shows the lines.
for text in README.txt LICENSE.txt; do
  [ -s "$dir/$text" ] || fail "$text is empty"
  lines=$(grep -c '' "$dir/$text")
  crlf=$(grep -c $'\r$' "$dir/$text" || true)
  [ "$lines" = "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
  [ "$(tail -c 2 "$dir/$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$text: no line end at the end"
done
cmp -s <(tr -d '\r' <"$dir/LICENSE.txt") "$(dirname "$0")/../../LICENSE" ||
  fail "LICENSE.txt is not the licence"
# What a player looks for in the README: how to quit, the missing taskbar button, where the
# settings go and how to start over, how to remove the game, and the SmartScreen warning.
readme=$(tr -d '\r' <"$dir/README.txt")
for words in "Kobanto $version" "Right-click" "終了" "no button on the taskbar" "kobanto.ini" \
  '%APPDATA%\Kobanto' "To start over" "Removing the game" "Windows protected your PC" \
  "Run anyway"; do
  [[ $readme == *"$words"* ]] || fail "README.txt does not say \"$words\""
done
echo "README.txt and LICENSE.txt: CR LF throughout; the README says how to quit, start over and remove the game"

echo "== kobanto-odds.exe edge, from the unpacked folder"
(cd "$dir" && "$runner" ./kobanto-odds.exe edge) >"$work/edge.txt" 2>"$work/edge.err" ||
  { cat "$work/edge.err" >&2; fail "kobanto-odds.exe edge"; }
first=$(head -n1 "$work/edge.txt" | tr -d '\r')
[[ $first == "House edge per point bet"* ]] ||
  { cat "$work/edge.txt" "$work/edge.err" >&2; fail "kobanto-odds.exe edge printed no house edge"; }
echo "kobanto-odds.exe edge: $first"
echo "PASS"
