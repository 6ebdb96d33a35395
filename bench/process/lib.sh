# shellcheck shell=bash
# Shared by the process benchmarks: the tools they need, a private X server, the program copied
# into a folder of its own with prepared settings, and cleanup on exit. Source it.

set -euo pipefail

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BENCH_WORK=$(mktemp -d /tmp/kobanto-bench.XXXXXX)
BENCH_PIDS=()

bench_cleanup() {
  local pid
  for pid in "${BENCH_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$BENCH_WORK"
}
trap bench_cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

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

# Starts Xvfb on a free display (1024 x 768, 24 bits) and exports DISPLAY.
start_x() {
  local fdfile="$BENCH_WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" 2>"$BENCH_WORK/xvfb.log" &
  BENCH_PIDS+=($!)
  for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export QT_SCALE_FACTOR=1
  export XDG_RUNTIME_DIR="$BENCH_WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
}

# The table's place on the screen, in pixels, and its settings (15 twips per pixel).
TABLE_X=100
TABLE_Y=200

# Copies a program into a folder of its own as "kobanto", beside settings that put the table at
# (TABLE_X, TABLE_Y) with 20 points: install_program EXE NAME -> prints the program's path.
install_program() {
  local dir="$BENCH_WORK/$2"
  mkdir -p "$dir"
  cp "$1" "$dir/kobanto"
  printf '[Data]\r\nX=%d\r\nY=%d\r\nPOINT=20\r\n' $((TABLE_X * 15)) $((TABLE_Y * 15)) >"$dir/kobanto.ini"
  echo "$dir/kobanto"
}

# A quotient to two places: ratio A B.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'
}

median() {
  sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
