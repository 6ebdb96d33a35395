# Shared by the end-to-end scripts: a private X server, a copy of the program in a folder of its
# own, and screenshots. Source it; it cleans up after itself on exit.

set -euo pipefail

E2E_WORK=$(mktemp -d /tmp/kobanto-e2e.XXXXXX)
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display (1024 x 768, 24 bits) and exports DISPLAY.
start_x() {
  local fdfile="$E2E_WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" 2>"$E2E_WORK/xvfb.log" &
  E2E_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fdfile")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export QT_SCALE_FACTOR=1
}

# Starts a window manager on the display.
start_wm() {
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.5
}

# Copies the program into a folder of its own: install_program EXE NAME -> prints the folder.
install_program() {
  local dir="$E2E_WORK/$2"
  mkdir -p "$dir"
  cp "$1" "$dir/kobanto"
  echo "$dir"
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
