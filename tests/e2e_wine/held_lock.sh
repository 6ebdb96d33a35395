#!/usr/bin/env bash
# kobanto.exe under Wine when the user's session ends while a copy of the game that hangs in the
# middle of a save holds the settings' lock file: the program still ends within 2 s, with its
# values in the user's folder, and the file beside it is left as it was.
#   held_lock.sh KOBANTO_EXE HOLD_FILE_EXE
source "$(dirname "$0")/wine_lib.sh"
exe=$1
holder=$2

start_x
dir=$(install_program "$exe" held_lock)
stored_settings "$dir" 120 140 13
before=$(cat "$dir/kobanto.ini")
user_folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kobanto"
rm -rf "$user_folder"
wine "$holder" "$(winepath -w "$dir/~kobanto.ini.lock")" 60000 lock >"$E2E_WORK/holder.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 300); do
  grep -q held "$E2E_WORK/holder.log" 2>/dev/null && break
  sleep 0.1
done
grep -q held "$E2E_WORK/holder.log" || fail "the hung copy did not take the lock: $(cat "$E2E_WORK/holder.log")"
start_program "$dir"

t0=$(date +%s%N)
wineboot --end-session
wait_for_end
ms=$((($(date +%s%N) - t0) / 1000000))
echo "the program ended ${ms} ms after the session's end began, with the lock held by a hung copy"
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS at the session's end"
[ "$ms" -lt 2000 ] || fail "the end took $ms ms"
[ "$(cat "$dir/kobanto.ini")" = "$before" ] || fail "the file beside was changed: $(cat "$dir/kobanto.ini")"
expect_saved "$user_folder" 120 140 13
rm -rf "$user_folder"
echo "PASS"
