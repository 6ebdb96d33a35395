# shellcheck shell=bash
# Shared by the end-to-end scripts: a private X server, a copy of the program in a folder of its
# own, and screenshots. Source it; it cleans up after itself on exit.

# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh" kobanto-e2e
# The session's work folder and processes, by the names the end-to-end scripts use.
E2E_WORK=$SESSION_WORK
# shellcheck disable=SC2034 # used by the scripts that source this one
declare -n E2E_PIDS=SESSION_PIDS

# Starts a window manager on the display.
start_wm() {
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.5
}

# Starts the program and waits for its window; sets PROGRAM_PID and WINDOW.
start_program() {
  "$1/kobanto" >"$E2E_WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
  WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) ||
    fail "the window did not appear"
  sleep 0.3
}

# The window's position on the screen: "X Y".
window_position() {
  xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# A screenshot of the whole screen.
shoot() {
  import -window root "$1"
}
