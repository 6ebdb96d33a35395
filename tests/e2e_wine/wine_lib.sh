# shellcheck shell=bash
# Shared by the end-to-end scripts of the Windows build: the shell's helpers, with the program
# run under Wine. The prefix is the test run's (WINEPREFIX, made by scripts/wine-prefix.sh) or a
# fresh one of this script's own. Source it; it cleans up after itself on exit.
# shellcheck source=../e2e_shell/shell_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_shell/shell_lib.sh"

export WINEDEBUG=-all
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="$E2E_WORK/prefix"
  "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
fi

wine_cleanup() {
  # The prefix's server goes with the test's X server: the next test starts both afresh.
  wineserver -k 2>/dev/null || true
  session_cleanup
}
trap wine_cleanup EXIT

# Copies the program into a folder of its own as kobanto.exe, so that its settings file is
# kobanto.ini there: install_program EXE NAME -> prints the folder.
install_program() {
  local dir="$E2E_WORK/$2"
  mkdir -p "$dir"
  cp "$1" "$dir/kobanto.exe"
  echo "$dir"
}

# Starts the program under Wine and waits for its window; sets PROGRAM_PID and WINDOW.
start_program() {
  wine "$1/kobanto.exe" >"$E2E_WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
  WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) ||
    fail "the window did not appear"
  sleep 0.5
}

# Opens the popup menu at (X, Y) and chooses an item with the keyboard: menu_choose X Y KEY
# (Down: the first item, "バージョン情報"; Up: the last one, "終了").
menu_choose() {
  xdotool mousemove "$1" "$2" click 3
  sleep 0.7
  xdotool key "$3"
  sleep 0.2
  xdotool key Return
}

# Checks that the settings file holds X, Y and POINT in this order: expect_key_order DIR
expect_key_order() {
  local keys
  keys=$(tr -d '\r' <"$1/kobanto.ini" | sed -n 's/=.*//p' | tr '\n' ' ')
  [ "$keys" = "X Y POINT " ] || fail "keys written as '$keys', expected 'X Y POINT '"
}
