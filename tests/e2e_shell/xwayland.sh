#!/usr/bin/env bash
# On a Wayland session the program runs as an X11 client of XWayland, and a compositor may put
# its window somewhere other than where it asked (weston places every new window itself). That
# place is the compositor's, not the player's: the program keeps the stored position, and on a
# first run stores the place start-up chose (the centre of the screen), never the one the
# compositor gave it. Runs under a headless weston with XWayland.
#   xwayland.sh KOBANTO_EXE
source "$(dirname "$0")/shell_lib.sh"
exe=$1

start_weston desktop-shell.so --xwayland
x_display=$(weston_x_display)

# run_case FOLDER: starts the program on the compositor's X server, waits for its window, checks
# that the compositor did not leave it where it asked to be (STORED_X, STORED_Y px; else the test
# proves nothing), and asks it to end as the session would.
run_case() {
  local dir=$1 window wx wy
  env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$x_display" XDG_RUNTIME_DIR="$WESTON_RUNTIME" \
    WAYLAND_DISPLAY="$WESTON_SOCKET" "$E2E_WORK/$dir/kobanto" >"$E2E_WORK/$dir.log" 2>&1 &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
  window=$(DISPLAY=$x_display timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' |
    head -n1) || { cat "$E2E_WORK/$dir.log" >&2; fail "$dir: the window did not appear"; }
  # Longer than the program waits before it keeps a move that has come to rest.
  sleep 1
  read -r wx wy < <(DISPLAY=$x_display xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
  [ "$wx $wy" != "$ASKED" ] || fail "$dir: the compositor put the window where it asked ($wx, $wy)"
  echo "$dir: asked for ($ASKED), placed at ($wx, $wy) by the compositor"
  kill -s TERM "$PROGRAM_PID"
  wait_for_end
  [ "$END_STATUS" = 0 ] || fail "$dir: exit status $END_STATUS"
}

# A stored position survives a run in which the compositor put the window elsewhere.
dir=$(install_program "$exe" stored)
stored_settings "$dir" 496 368 5
ASKED="496 368"
run_case stored
expect_saved "$dir" 496 368 5
echo "stored position kept"

# The first run stores the place start-up chose: the centre of the screen (at 15 twips a pixel).
read -r sw sh < <(DISPLAY=$x_display xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
dir=$(install_program "$exe" first)
ASKED="$(((sw - 32) / 2)) $(((sh - 32) / 2))"
run_case first
# (The save's mark, which only tells which file holds the latest values, follows them.)
keys=$(tr -d '\r' <"$dir/kobanto.ini" | sed -n '/^SAVE=/d; s/=.*//p' | tr '\n' ' ')
[ "$keys" = "X Y POINT " ] || fail "first: keys written as '$keys'"
[ "$(setting "$dir" X)" = "$(((sw * 15 - 480) / 2))" ] && [ "$(setting "$dir" Y)" = "$(((sh * 15 - 480) / 2))" ] ||
  fail "first: stored ($(setting "$dir" X), $(setting "$dir" Y)), not the centre of ${sw}x$sh px"
echo "first run: the centre stored"
echo "PASS"
