#!/usr/bin/env bash
# Runs a screen-truth test program on a private X server, with or without a window manager, at
# a scale factor of 1 or 2.
#   screen_truth.sh PROGRAM nowm|wm [scale2] [about]
source "$(dirname "$0")/lib.sh"
exe=$1
shift
mode=$1
shift
scale=1
args=()
for option in "$@"; do
  case "$option" in
    scale2) scale=2 ;;
    about) args+=(--about-at-game-over) ;;
    *) fail "unknown option $option" ;;
  esac
done

start_x
[ "$mode" = wm ] && start_wm
export QT_SCALE_FACTOR=$scale
dir=$(install_program "$exe" truth)
# The window at (100, 200) px, with 5 points.
stored_settings "$dir" 100 200 5
status=0
"$dir/kobanto" "${args[@]}" || status=$?
[ "$status" -eq 0 ] || fail "screen truth ($mode, scale $scale${args[*]:+, ${args[*]}}): status $status"
