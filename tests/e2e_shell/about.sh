#!/usr/bin/env bash
# The menu's "バージョン情報" opens the About window, centred on the screen with its texts and
# without an iconify button, or back at once when iconified all the same; Esc leaves it open,
# Enter closes it, and the game goes on afterwards.
#   about.sh KOBANTO_EXE wm|nowm
source "$(dirname "$0")/shell_lib.sh"
exe=$1
mode=$2

open_table "$exe" "$mode" about 100 200 20

open_about_window
sleep 0.5
shoot "$E2E_WORK/about.png"
[ -n "${E2E_SHELL_SHOTS:-}" ] && cp "$E2E_WORK/about.png" "$E2E_SHELL_SHOTS/about_$mode.png"

# The client area: 263 x 75 px.
geometry=$(xwininfo -id "$ABOUT")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
[ "$width x $height" = "263 x 75" ] || fail "the About window's client area is $width x $height"
# Centred on the 1024 x 768 screen: the frame's centre (the client's without a window manager)
# within a pixel of the screen's.
cx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
cy=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
# The window manager's frame around it: left, right, top, bottom.
read -r el er et eb < <(xprop -id "$ABOUT" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',') || true
el=${el:-0} er=${er:-0} et=${et:-0} eb=${eb:-0}
[ "$mode" = nowm ] || [ $((el + er + et + eb)) -gt 0 ] || fail "no frame extents from the window manager"
fx=$((cx - el))
fy=$((cy - et))
fw=$((width + el + er))
fh=$((height + et + eb))
dx=$((2 * fx + fw - 1024))
dy=$((2 * fy + fh - 768))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
  fail "not centred: outer ${fw}x${fh} at ($fx, $fy)"
# The rule across the whole window under the version text, on the screen.
expect_about_rule "$E2E_WORK/about.png" "$cx" "$cy" "$width"

# No window manager is asked for an iconify button: the Motif hints name neither the function
# nor the button (flags bit 0: functions given, bit 1: decorations given).
expect_no_motif_minimize "$ABOUT"
# One that offers it anyway (openbox, whatever the hints) and iconifies the window, and the
# table with it: both come back at once.
if [ "$mode" = wm ]; then
  xdotool windowminimize "$ABOUT"
  sleep 1
  for w in "$ABOUT" "$WINDOW"; do
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' || fail "window $w stayed iconified"
  done
fi

# Esc leaves it open; Enter closes it.
xdotool key Escape
sleep 0.4
xdotool search --onlyvisible --name 'バージョン情報' >/dev/null || fail "Esc closed the About window"
xdotool key Return
sleep 0.4
if xdotool search --onlyvisible --name 'バージョン情報' >/dev/null 2>&1; then
  fail "Enter did not close the About window"
fi
kill -0 "$PROGRAM_PID" || fail "the program ended with the About window"

kill -TERM "$PROGRAM_PID"
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after SIGTERM"
echo "PASS ($mode): centred, Esc ignored, Enter closed it"
