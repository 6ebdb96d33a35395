#!/usr/bin/env bash
# Neither window of the program has a taskbar button or a pager entry on any panel: both carry
# _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, which libwnck-based panels need
# besides the window type. The main window's WM_CLASS matches the desktop entry's
# StartupWMClass, so that launchers recognise it as the program.
#   taskbar.sh KOBANTO_EXE DESKTOP_ENTRY_TEMPLATE wm|nowm
source "$(dirname "$0")/shell_lib.sh"
exe=$1
entry=$2
mode=$3

# Every state a window must carry: expect_off_taskbar WINDOW WHAT
expect_off_taskbar() {
  local states
  states=$(xprop -id "$1" _NET_WM_STATE)
  case "$states" in *_NET_WM_STATE_SKIP_TASKBAR*) ;; *) fail "$2 has no _NET_WM_STATE_SKIP_TASKBAR: $states" ;; esac
  case "$states" in *_NET_WM_STATE_SKIP_PAGER*) ;; *) fail "$2 has no _NET_WM_STATE_SKIP_PAGER: $states" ;; esac
}

open_table "$exe" "$mode" taskbar 100 200 20

expect_off_taskbar "$WINDOW" "the main window"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$WINDOW" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
[ "$class" = "$wm_class" ] || fail "the main window's WM_CLASS class is '$class', the desktop entry's '$wm_class'"

# The About window, through the menu.
open_about_window
sleep 0.3
expect_off_taskbar "$ABOUT" "the About window"

kill -TERM "$PROGRAM_PID"
wait_for_end
echo "PASS ($mode): off every taskbar and pager, WM_CLASS $class"
