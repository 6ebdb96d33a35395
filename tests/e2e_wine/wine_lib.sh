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

# The program runs under Wine, which takes longer to show its window.
run_program() {
  exec wine "$1/kobanto.exe"
}
E2E_WINDOW_WAIT=30
E2E_WINDOW_SETTLE=0.5

# Opens the popup menu at (X, Y) and chooses an item with the keyboard: menu_choose X Y KEY
# (Down: the first item, "バージョン情報"; Up: the last one, "終了").
menu_choose() {
  xdotool mousemove "$1" "$2" click 3
  sleep 0.7
  xdotool key "$3"
  sleep 0.2
  xdotool key Return
}

# Checks that the settings file holds X, Y and POINT in this order (the save's mark, which only
# tells which file holds the latest values, after them): expect_key_order DIR
expect_key_order() {
  local keys
  keys=$(tr -d '\r' <"$1/kobanto.ini" | sed -n '/^SAVE=/d; s/=.*//p' | tr '\n' ' ')
  [ "$keys" = "X Y POINT " ] || fail "keys written as '$keys', expected 'X Y POINT '"
}

# Opens the About window from the menu at (X, Y) and waits for it; sets ABOUT_X and ABOUT_Y to
# the screen position of its client area and checks its width: open_about X Y WIDTH
open_about() {
  menu_choose "$1" "$2" Down
  local about geometry
  about=$(timeout 10 xdotool search --sync --onlyvisible --name '^バージョン情報$' | head -n1) ||
    fail "no About window"
  sleep 0.5
  geometry=$(xwininfo -id "$about")
  echo "$geometry" | grep -q "Width: $3" || fail "the About window is not $3 screen pixels wide"
  ABOUT_X=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $NF}')
  ABOUT_Y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $NF}')
}

# Clicks the About window's OK button at (X, Y) once and waits for the window to go. One click
# closes it. Without a window manager Wine takes 2 s to hide it: before it unmaps a window with a
# caption it waits for the manager to mark the window as mapped (WM_STATE), gives up after 2 s
# ("wait timed out" in Wine's event trace) and only then hides it; with openbox the window goes
# at once. press_about_ok X Y
press_about_ok() {
  local i
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.2 mouseup 1
  for i in $(seq 1 50); do
    xwininfo -root -tree | grep -q 'バージョン情報' || return 0
    sleep 0.1
  done
  fail "one click on OK did not close the About window"
}
