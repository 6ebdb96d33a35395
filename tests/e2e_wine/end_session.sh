#!/usr/bin/env bash
# kobanto.exe under Wine when the user's session ends (WM_QUERYENDSESSION, WM_ENDSESSION, as
# Wine's wineboot --end-session sends them): the closing sequence writes X, Y and POINT, in this
# order, and the program ends.
#   end_session.sh KOBANTO_EXE
source "$(dirname "$0")/wine_lib.sh"
exe=$1

open_table "$exe" nowm end_session 120 140 13
rm "$DIR/kobanto.ini"  # read at start-up; whatever is there now, the end wrote

wineboot --end-session
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS at the session's end"
expect_saved "$DIR" 120 140 13
expect_key_order "$DIR"
echo "PASS"
