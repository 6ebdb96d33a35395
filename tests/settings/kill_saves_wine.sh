#!/usr/bin/env bash
# The real kobanto.exe under Wine, killed with TerminateProcess at random moments of its closing
# save: every kill leaves the settings file old or new, never torn, and the next start removes
# the killed writers' temporaries. The kills are made from a Windows program of their own
# (kobanto_kill_saves.exe), so that they land within the save's milliseconds.
#   kill_saves_wine.sh KOBANTO_EXE KILL_SAVES_EXE KILLS
source "$(dirname "$0")/../e2e_wine/wine_lib.sh"
exe=$1
killer=$2
kills=$3

start_x
dir=$(install_program "$exe" kill_saves)
timeout 120 wine "$killer" "Z:${dir//\//\\}" "$kills" || fail "the kills under Wine failed (see above)"
