#!/usr/bin/env bash
# A copy of the game that hangs in the middle of a save (stopped by a debugger, say) holds the
# settings file's lock for as long as it lives. The program still ends at once when asked to, as
# at the end of a session (SIGTERM), with its values in the user's file, and the file under the
# lock is left as it was.
#   held_lock.sh KOBANTO
set -euo pipefail
# shellcheck source=durability_lib.sh
source "$(dirname "$0")/durability_lib.sh"
exe=$1

start_x
dir=$(install_program "$exe" held)
export XDG_CONFIG_HOME="$E2E_WORK/config"
settings_text 1500 3000 33 >"$dir/kobanto.ini"
flock --exclusive --no-fork "$dir/kobanto.ini" sleep 60 &
E2E_PIDS+=($!)
sleep 0.2

start_program "$dir"
t0=$(date +%s%N)
kill -TERM "$PROGRAM_PID"
wait_for_end
ms=$((($(date +%s%N) - t0) / 1000000))
echo "the program ended ${ms} ms after SIGTERM, with the settings file locked by a hung copy"
[ "$END_STATUS" = 0 ] || fail "the program ended with status $END_STATUS"
[ "$ms" -lt 2000 ] || fail "the end took $ms ms"
[ "$(unmarked "$dir")" = "$(settings_text 1500 3000 33)" ] ||
  fail "the locked file was changed: $(unmarked "$dir")"
[ "$(setting "$XDG_CONFIG_HOME/kobanto" POINT)" = 33 ] ||
  fail "the user's file holds: $(cat "$XDG_CONFIG_HOME/kobanto/kobanto.ini" 2>/dev/null)"
[ "$(setting "$XDG_CONFIG_HOME/kobanto" X)" = "$(setting "$dir" X)" ] ||
  fail "the user's file does not hold the position"
echo "PASS"
