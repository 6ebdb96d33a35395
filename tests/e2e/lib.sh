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

# Starts the display, and openbox on it when MODE is "wm": start_display wm|nowm
start_display() {
  start_x
  if [ "$1" = wm ]; then
    start_wm
  fi
}

# Starts the display as start_display does and on it a copy of the program installed as NAME,
# with the window stored at (X, Y) px and POINTS points; sets DIR (the copy's folder), PROGRAM_PID
# and WINDOW: open_table EXE wm|nowm NAME X Y POINTS
open_table() {
  start_display "$2"
  DIR=$(install_program "$1" "$3")
  stored_settings "$DIR" "$4" "$5" "$6"
  start_program "$DIR"
}

# Becomes the copy of the program in FOLDER: run_program FOLDER. The Windows build's scripts run
# it under Wine instead.
run_program() {
  exec "$1/kobanto"
}
# How long the window may take to appear, and to settle once it has, in seconds.
E2E_WINDOW_WAIT=10
E2E_WINDOW_SETTLE=0.3

# Starts the program and waits for its window; sets PROGRAM_PID and WINDOW.
start_program() {
  run_program "$1" >"$E2E_WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
  WINDOW=$(timeout "$E2E_WINDOW_WAIT" xdotool search --sync --onlyvisible --name '^Form1$' |
    head -n1) || fail "the window did not appear"
  sleep "$E2E_WINDOW_SETTLE"
}

# The window's position on the screen: "X Y".
window_position() {
  xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# A screenshot of the whole screen.
shoot() {
  import -window root "$1"
}

# Plays one round on the program's window, stored at (100, 200) px with 20 points: checks that it
# opened there, 32 px wide, showing the opening table pixel for pixel; bets 1 point on hand 0 and
# sees the coin; deals, and stands on every wait by pressing the bare table between hands 0 and
# 1 until the round has been settled. Sets ROUND_RESULT to the probe's word for the outcome.
#   play_round TABLE_PROBE
play_round() {
  local probe=$1 wx wy cards _
  read -r wx wy < <(window_position)
  [ "$wx $wy" = "100 200" ] || fail "window at ($wx, $wy), stored at (100, 200)"
  xwininfo -id "$WINDOW" | grep -q 'Width: 32' || fail "the window is not 32 px wide"

  shoot "$E2E_WORK/opening.png"
  cards=$("$probe" opening "$E2E_WORK/opening.png" 100 200) || fail "the opening table is wrong"
  echo "opening cards: $cards"

  # A click on hand 0's card bets 1 point: one coin appears above it.
  xdotool mousemove 105 215 click 1
  local bet=""
  for _ in $(seq 1 20); do
    sleep 0.2
    shoot "$E2E_WORK/bet.png"
    # shellcheck disable=SC2086 # the cards are separate arguments
    if "$probe" bet "$E2E_WORK/bet.png" 100 200 $cards 0 1 2>/dev/null; then
      bet=shown
      break
    fi
  done
  [ -n "$bet" ] || fail "no coin after the bet"

  # The deal button; then stand on every wait by pressing the bare table between hands 0 and 1,
  # until the round has been settled.
  xdotool mousemove 116 226 click 1
  ROUND_RESULT=""
  for _ in $(seq 1 40); do
    sleep 0.5
    shoot "$E2E_WORK/round.png"
    if ROUND_RESULT=$("$probe" settled "$E2E_WORK/round.png" 100 200 2>/dev/null); then
      break
    fi
    xdotool mousemove 110 212 click 1
  done
  [ -n "$ROUND_RESULT" ] || fail "the round was not settled within 20 s"
  echo "round settled: $ROUND_RESULT"
}
