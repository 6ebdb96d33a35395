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
dir="$E2E_WORK/truth"
mkdir -p "$dir"
cp "$exe" "$dir/screen_truth"
# The window at (100, 200) px (15 twips a pixel), with 5 points.
printf '[Data]\r\nX=1500\r\nY=3000\r\nPOINT=5\r\n' >"$dir/screen_truth.ini"
status=0
"$dir/screen_truth" "${args[@]}" || status=$?
[ "$status" -eq 0 ] || fail "screen truth ($mode, scale $scale${args[*]:+, ${args[*]}}): status $status"
