#!/usr/bin/env bash
# Peak memory and the time to end of the real program under Xvfb with a settings file of 4 KiB
# and one of 200 MB beside it (the program's three values at the end, after 200 MB of other
# entries): the program starts, shows its table, and ends on SIGTERM, which saves. Peak memory
# is the process's maximum resident set size; the end runs from SIGTERM to the process's exit.
#   huge_file.sh [BUILD_DIR]        (default: build/release)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/../process/lib.sh"
require_tools Xvfb xdotool /usr/bin/time
build=$(bench_build_dir "${1:-}")
require_file "$build/view/kobanto"

start_x
export XDG_CONFIG_HOME="$BENCH_WORK/config"

# shellcheck source=bench/settings/filler.sh
source "$(dirname "$0")/filler.sh"

measure() {
  local dir=$BENCH_WORK/$1 t0
  mkdir -p "$dir"
  cp "$build/view/kobanto" "$dir/kobanto"
  filler "$2" >"$dir/kobanto.ini"
  /usr/bin/time -f 'rss_kib=%M' -o "$dir/time.txt" "$dir/kobanto" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 1 3000); do
    xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 && break
    sleep 0.01
  done
  sleep 0.5
  t0=$(date +%s%N)
  # The program is the child of time(1), which reports when it has ended.
  kill -TERM "$(cat "/proc/$pid/task/$pid/children")"
  wait "$pid" || true
  echo "$1 end_ms=$((($(date +%s%N) - t0) / 1000000)) $(cat "$dir/time.txt")" \
    "point=$(tr -d '\r' <"$dir/kobanto.ini" | sed -n 's/^POINT=//p')"
}

measure small 4096
measure huge $((200 * 1024 * 1024))
