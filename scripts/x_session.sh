# shellcheck shell=bash
# What the scripts that run the real program on a private X server share: a work folder, the
# processes they start (all ended, and the folder removed, when the script exits, also on INT or
# TERM), fail, start_x, and copies of the program with their settings. Source it with the work
# folder's name:
#   source x_session.sh NAME        (the folder is /tmp/NAME.XXXXXX)

set -euo pipefail

SESSION_WORK=$(mktemp -d "/tmp/${1:-kobanto}.XXXXXX")
SESSION_PIDS=()

session_cleanup() {
  local pid
  for pid in "${SESSION_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$SESSION_WORK"
}
trap session_cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display (1024 x 768, 24 bits, or SESSION_SCREEN), exports DISPLAY and gives the programs a
# runtime folder of their own. -noreset: by default the server resets when its last client goes,
# and a program connecting during the reset is refused (Qt then aborts), which a script starting
# one program after another runs into.
start_x() {
  local fdfile="$SESSION_WORK/display"
  Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$fdfile" \
    2>"$SESSION_WORK/xvfb.log" &
  SESSION_PIDS+=($!)
  for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export QT_SCALE_FACTOR=1
  export XDG_RUNTIME_DIR="$SESSION_WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
}

# Copies a program into a folder of its own as "kobanto", so that its settings file is
# kobanto.ini there: install_program EXE NAME -> prints the folder.
install_program() {
  local dir="$SESSION_WORK/$2"
  mkdir -p "$dir"
  cp "$1" "$dir/kobanto"
  echo "$dir"
}

# A settings file with the window at (X, Y) px (15 twips a pixel) and POINTS points:
# stored_settings FOLDER X Y POINTS
stored_settings() {
  printf '[Data]\r\nX=%d\r\nY=%d\r\nPOINT=%d\r\n' $(($2 * 15)) $(($3 * 15)) "$4" >"$1/kobanto.ini"
}
