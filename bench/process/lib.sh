# shellcheck shell=bash
# Shared by the process benchmarks: the tools they need, a private X server, the program copied
# into a folder of its own with prepared settings, and cleanup on exit. Source it.

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/x_session.sh
source "$BENCH_ROOT/scripts/x_session.sh" kobanto-bench
# The session's work folder and processes, by the names the benchmarks use.
# shellcheck disable=SC2034 # both used by the scripts that source this one
BENCH_WORK=$SESSION_WORK
# shellcheck disable=SC2034
declare -n BENCH_PIDS=SESSION_PIDS

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
  done
}

# The build tree holding the programs: the first argument, else the release preset's.
bench_build_dir() {
  local dir=${1:-$BENCH_ROOT/build/release}
  [ -d "$dir" ] || fail "no build tree at $dir (build it: cmake --preset release && cmake --build --preset release)"
  (cd "$dir" && pwd)
}

require_file() {
  [ -x "$1" ] || fail "$1 is missing; build its target first"
}

# The table's place on the screen, in pixels, and its settings (15 twips per pixel).
TABLE_X=100
TABLE_Y=200

# Copies a program into a folder of its own as "kobanto", beside settings that put the table at
# (TABLE_X, TABLE_Y) with 20 points: install_table_program EXE NAME -> prints the program's path.
install_table_program() {
  local dir
  dir=$(install_program "$1" "$2")
  stored_settings "$dir" "$TABLE_X" "$TABLE_Y" 20
  echo "$dir/kobanto"
}

# A quotient to two places: ratio A B.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'
}

median() {
  sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# The smallest and the largest of the numbers read, divided by DIVISOR, as "MIN to MAX":
# spread DIVISOR
spread() {
  sort -n | awk -v d="$1" 'NR == 1 {lo = $1} {hi = $1} END {printf "%.1f to %.1f", lo / d, hi / d}'
}

# A fresh Wine prefix in the work folder and a private X server, with a Wine server that stays
# up between the runs (its own start is not the program's); all of it ended on exit.
start_wine_session() {
  export WINEPREFIX="$BENCH_WORK/prefix" WINEDEBUG=-all
  "$BENCH_ROOT/scripts/wine-prefix.sh" "$WINEPREFIX"
  trap bench_wine_cleanup EXIT
  start_x
  wineserver -p
}

bench_wine_cleanup() {
  wineserver -k 2>/dev/null || true
  session_cleanup
}
