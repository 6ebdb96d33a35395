#!/usr/bin/env bash
# kobanto.exe under Wine with openbox: the About window asks the window manager for no iconify
# button. Wine's X11 driver writes the window's Motif hints from its window styles, so the hints
# are what the styles ask for.
#   about_hints.sh KOBANTO_EXE
source "$(dirname "$0")/wine_lib.sh"
exe=$1

open_table "$exe" wm about_hints 300 300 17

menu_choose 310 312 Down
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^バージョン情報$' | head -n1) ||
  fail "no About window"
sleep 0.5
expect_no_motif_minimize "$about"

xdotool key Return
sleep 0.5
menu_choose 310 312 Up
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after 終了"
echo "PASS"
