#!/usr/bin/env bash
# huge_file.sh for the Windows build: kobanto.exe under Wine on Xvfb with a settings file of
# 4 KiB and one of 200 MB beside it (the three values after 200 MB of other entries), started,
# shown and ended by the session's end (wineboot --end-session), which saves. Peak memory is the
# VmHWM of the Unix process that runs kobanto.exe (its first argument names the executable; the
# `wine` process started only waits for it), read every 10 ms until it ends; the end runs from
# the session's end to that process's exit.
#   huge_file_wine.sh [WIN32_BUILD_DIR]   (default: build/win32)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/../process/lib.sh"
require_tools Xvfb xdotool wine wineserver wineboot
win=$(bench_build_dir "${1:-$BENCH_ROOT/build/win32}")
exe=$win/view/kobanto.exe
[ -f "$exe" ] || fail "$exe is missing"

start_wine_session

# shellcheck source=bench/settings/filler.sh
source "$(dirname "$0")/filler.sh"

# The process of this prefix whose first argument is the executable DIR/kobanto.exe.
windows_process() {
  local proc first
  for proc in /proc/[0-9]*; do
    first=$({ tr '\0' '\n' <"$proc/cmdline"; } 2>/dev/null | head -n 1) || continue
    case $first in
      *kobanto.exe) ;;
      *) continue ;;
    esac
    { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "${proc#/proc/}"
    return 0
  done
  return 1
}

measure() {
  local dir=$BENCH_WORK/$1 pid hwm=0 now t0 launcher ender
  mkdir -p "$dir"
  cp "$exe" "$dir/kobanto.exe"
  filler "$2" >"$dir/kobanto.ini"
  wine "$dir/kobanto.exe" >/dev/null 2>&1 &
  launcher=$!
  for _ in $(seq 1 3000); do
    xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 && break
    sleep 0.01
  done
  pid=$(windows_process) || fail "no Windows process for $dir/kobanto.exe"
  sleep 0.5
  t0=$(date +%s%N)
  wineboot --end-session &
  ender=$!
  while [ -d "/proc/$pid" ]; do
    # The process may end between the look and the read.
    now=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null) || break
    [ -n "$now" ] && [ "$now" -gt "$hwm" ] && hwm=$now
    sleep 0.01
  done
  echo "$1 end_ms=$((($(date +%s%N) - t0) / 1000000)) rss_kib=$hwm" \
    "point=$(tr -d '\r' <"$dir/kobanto.ini" | sed -n 's/^POINT=//p')"
  wait "$launcher" || true
  wait "$ender" || true
}

measure small 4096
measure huge $((200 * 1024 * 1024))
