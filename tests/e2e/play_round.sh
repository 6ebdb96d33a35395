#!/usr/bin/env bash
# The real program under Xvfb: it opens at the stored position, shows the opening table pixel for
# pixel, takes a bet, deals a round on its timer and settles it with a result badge.
#   play_round.sh KOBANTO_EXE TABLE_PROBE
source "$(dirname "$0")/lib.sh"
exe=$1
probe=$2

open_table "$exe" nowm play 100 200 20
play_round "$probe"

kill -TERM "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
echo "PASS"
