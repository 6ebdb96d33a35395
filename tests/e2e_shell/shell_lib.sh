# shellcheck shell=bash
# Shared by the shell's end-to-end scripts, on top of the program's own end-to-end helpers.
# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# The value of a key in the settings file, or empty: setting FOLDER KEY
setting() {
  tr -d '\r' <"$1/kobanto.ini" | sed -n "s/^$2=//p"
}

# Waits up to 10 s for the program to end; sets END_STATUS to its exit status.
# shellcheck disable=SC2034 # END_STATUS is read by the scripts that source this one
wait_for_end() {
  local i
  for i in $(seq 1 100); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      END_STATUS=0
      wait "$PROGRAM_PID" 2>/dev/null || END_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# Checks that the settings hold the window at (X, Y) px and POINTS points: expect_saved DIR X Y P
expect_saved() {
  [ -f "$1/kobanto.ini" ] || fail "no settings file written"
  local x y p
  x=$(setting "$1" X)
  y=$(setting "$1" Y)
  p=$(setting "$1" POINT)
  [ "$x" = "$(($2 * 15))" ] || fail "saved X is '$x', expected $(($2 * 15))"
  [ "$y" = "$(($3 * 15))" ] || fail "saved Y is '$y', expected $(($3 * 15))"
  [ "$p" = "$4" ] || fail "saved POINT is '$p', expected $4"
}

# Opens the About window through the popup menu on the bare table of a window at (100, 200) and
# waits up to 5 s for it; sets ABOUT.
open_about_window() {
  xdotool mousemove 110 212 click 3
  sleep 0.4
  xdotool key Down
  sleep 0.1
  xdotool key Return
  ABOUT=$(timeout 5 xdotool search --sync --onlyvisible --name 'バージョン情報' | head -n1) ||
    fail "the About window did not open"
}

# Drags with the left button from (X1, Y1) to (X2, Y2) in small steps: drag X1 Y1 X2 Y2
drag() {
  local i steps=10
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  for i in $(seq 1 $steps); do
    xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

# Pixel colour of a screenshot as "r,g,b": pixel SHOT X Y
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}


# Starts a headless weston with SHELL (and further options) on a socket of its own, in a runtime
# folder of its own; sets WESTON_RUNTIME and WESTON_SOCKET. start_weston SHELL [OPTION...]
start_weston() {
  local shell=$1
  shift
  WESTON_RUNTIME=$E2E_WORK/weston-runtime
  WESTON_SOCKET=kobanto-e2e
  mkdir -m 700 "$WESTON_RUNTIME"
  XDG_RUNTIME_DIR=$WESTON_RUNTIME weston --no-config --backend=headless-backend.so \
    --shell="$shell" --socket="$WESTON_SOCKET" "$@" >"$E2E_WORK/weston.log" 2>&1 &
  E2E_PIDS+=($!)
  for _ in $(seq 1 100); do
    [ -S "$WESTON_RUNTIME/$WESTON_SOCKET" ] && break
    sleep 0.05
  done
  [ -S "$WESTON_RUNTIME/$WESTON_SOCKET" ] || { cat "$E2E_WORK/weston.log" >&2; fail "weston did not start"; }
}

# The X display of a weston started with --xwayland (weston picks a free one itself).
weston_x_display() {
  local display
  for _ in $(seq 1 100); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_WORK/weston.log")
    [ -n "$display" ] && { echo "${display%%$'\n'*}"; return; }
    sleep 0.05
  done
  cat "$E2E_WORK/weston.log" >&2
  fail "weston started no X server"
}

# Fails unless the window's Motif hints deny iconifying it, both the function and the button:
# expect_no_motif_minimize WINDOW
expect_no_motif_minimize() {
  local hints flags functions decorations
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ',')
  read -r flags functions decorations _ <<<"$hints"
  [ -n "$flags" ] || fail "window $1 has no Motif hints"
  ((flags & 1)) && ! ((functions & 8)) || fail "the Motif hints allow iconifying: $hints"
  ((flags & 2)) && ! ((decorations & 32)) || fail "the Motif hints ask for an iconify button: $hints"
}

# Fails unless a screenshot shows the About window's rule as the player sees it: a white row at
# client pixel row 58 and two black rows (the window-text colour) under it, from the client
# area's left edge to its right one, with the dialog colour above and below. SCALE screen pixels
# show each pixel of the window's layout (1 unless given).
#   expect_about_rule SHOT CLIENT_X CLIENT_Y CLIENT_WIDTH [SCALE]
expect_about_rule() {
  local shot=$1 left=$2 top=$3 width=$4 scale=${5:-1} x row want got face
  face=$(pixel "$shot" $((left + width / 2)) $((top + 57 * scale)))
  case $face in 255,255,255 | 0,0,0) fail "no dialog colour above the About window's rule: $face" ;; esac
  for x in "$left" $((left + width / 2)) $((left + width - 1)); do
    for row in 57:$face 58:255,255,255 59:0,0,0 60:0,0,0 61:$face; do
      want=${row#*:}
      row=${row%%:*}
      got=$(pixel "$shot" "$x" $((top + row * scale + scale - 1)))
      [ "$got" = "$want" ] || fail "About window's rule: $got at ($x, row $row), expected $want"
    done
  done
}
