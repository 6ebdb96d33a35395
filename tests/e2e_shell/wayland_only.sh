#!/usr/bin/env bash
# On Wayland without XWayland a window cannot learn or choose where it stands: the program runs
# there, and its closing sequence saves the points but leaves the stored position as it was
# (or absent), instead of the (0, 0) the compositor reports. Its app_id is the desktop entry's id.
# Runs under a headless weston.
#   wayland_only.sh KOBANTO_EXE
source "$(dirname "$0")/shell_lib.sh"
exe=$1

start_weston kiosk-shell.so
runtime=$WESTON_RUNTIME

# An X display where nothing listens: a number with no socket, in the file system or abstract.
dead_display() {
  local n
  for n in $(seq 4700 4799); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix; then
      echo ":$n"
      return
    fi
  done
  fail "no free display number"
}

# run_case FOLDER DISPLAY (empty: unset): starts the program on the compositor, waits until it has shown its
# first frame (libwayland's protocol log), then asks it to end as the session would.
run_case() {
  local dir=$1 log=$E2E_WORK/$1.wayland.log
  local x11=(-u DISPLAY)
  [ -z "$2" ] || x11=("DISPLAY=$2")
  env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${x11[@]}" XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$WESTON_SOCKET" WAYLAND_DEBUG=client "$E2E_WORK/$dir/kobanto" >/dev/null 2>"$log" &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
  for _ in $(seq 1 200); do
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.05
  done
  grep -q 'xdg_toplevel@[0-9]*\.set_title("Form1")' "$log" ||
    { tail -n 5 "$log" >&2; fail "$dir: the main window did not open on Wayland"; }
  grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" || fail "$dir: no frame was shown"
  # The desktop entry's id, by which the compositor finds the game's name and icon.
  grep -q 'xdg_toplevel@[0-9]*\.set_app_id("io\.github\.kobanto\.Kobanto")' "$log" ||
    fail "$dir: app_id $(grep -o 'set_app_id("[^"]*")' "$log" | head -n1)"
  kill -s TERM "$PROGRAM_PID"
  wait_for_end
  [ "$END_STATUS" = 0 ] || fail "$dir: exit status $END_STATUS"
}

# A stored position survives; the points (0 gives 20 at start-up) are saved as always.
dir=$(install_program "$exe" stored)
stored_settings "$dir" 140 160 0
run_case stored ""
expect_saved "$dir" 140 160 20
echo "stored position kept, points saved"

# Without a stored position none is made up.
dir=$(install_program "$exe" none)
run_case none ""
[ "$(setting "$dir" POINT)" = 20 ] || fail "none: POINT is '$(setting "$dir" POINT)'"
grep -q '^[XY]=' "$dir/kobanto.ini" && fail "none: a position was saved: $(tr '\r\n' '  ' <"$dir/kobanto.ini")"
echo "no position made up"

# DISPLAY naming an X server that is gone does not keep the program from the compositor.
dir=$(install_program "$exe" dead_x)
stored_settings "$dir" 70 80 5
run_case dead_x "$(dead_display)"
expect_saved "$dir" 70 80 5
echo "ran on Wayland past a dead DISPLAY"
echo "PASS"
