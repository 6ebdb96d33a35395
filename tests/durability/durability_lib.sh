# shellcheck shell=bash
# Shared by the durability tests: settings files to start from and the checks of what a copy of
# the program leaves on disk.
# shellcheck source=../e2e_shell/shell_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_shell/shell_lib.sh"

# A settings file with a comment and a section of its own around the program's three values:
# settings_text X Y POINTS
settings_text() {
  printf '; kept as it is\r\n[Data]\r\nX=%s\r\nY=%s\r\nPOINT=%s\r\n[Other]\r\nKEEP=yes\r\n' "$1" "$2" "$3"
}

# As open_table, with the settings file of settings_text (X and Y in twips) around the values:
# open_kept_table EXE wm|nowm NAME X Y POINTS
open_kept_table() {
  start_display "$2"
  DIR=$(install_program "$1" "$3")
  settings_text "$4" "$5" "$6" >"$DIR/kobanto.ini"
  start_program "$DIR"
}

# The settings file in FOLDER as the player's values and lines, without the line of the save's
# mark (a count of the saves, which tells which file holds the latest values): unmarked FOLDER
unmarked() {
  sed '/^SAVE=/d' "$1/kobanto.ini"
}

# The writers' temporaries left beside the settings file in FOLDER: leftover_count FOLDER
leftover_count() {
  find "$1" -maxdepth 1 -name '.kobanto.ini.tmp-*' | wc -l
}

# Starts the display for copies of the program that are started and waited for one after
# another; sets SERVER_PIDS, the display's processes, which a script resets E2E_PIDS to when the
# copies it started have ended.
start_display_for_copies() {
  start_x
  # shellcheck disable=SC2034 # read by the scripts that source this one
  SERVER_PIDS=("${E2E_PIDS[@]}")
}

# Writes TEXT as the settings file in FOLDER and starts the copy of the program there, its output
# in LOG, among the processes the session ends; sets COPY_PID: start_copy FOLDER TEXT LOG
start_copy() {
  printf '%s' "$2" >"$1/kobanto.ini"
  "$1/kobanto" >"$3" 2>&1 &
  COPY_PID=$!
  E2E_PIDS+=("$COPY_PID")
}

# Waits until the process PID shows a window (up to 10 s); fails when it ends first, showing the
# end of its LOG when one is given: wait_for_window_of PID [LOG]
wait_for_window_of() {
  for _ in $(seq 1 1000); do
    xdotool search --all --onlyvisible --pid "$1" --name '^Form1$' >/dev/null 2>&1 && return 0
    kill -0 "$1" 2>/dev/null ||
      fail "process $1 ended before its window appeared${2:+: $(tail -n 5 "$2")}"
    sleep 0.01
  done
  fail "no window of process $1"
}

# A random delay of 0 to MAX_MS milliseconds: random_sleep MAX_MS
random_sleep() {
  local ms=$((RANDOM % ($1 + 1)))
  sleep "$(printf '0.%03d' "$ms")"
}
