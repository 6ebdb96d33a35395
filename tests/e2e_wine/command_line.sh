#!/usr/bin/env bash
# kobanto.exe's answers to command lines that do not start the game, where a Windows user sees
# them: kobanto_command_line_probe.exe starts it from inside the Windows world with its output
# redirected, from a console and with no console at all. Each message box the probe finds must be
# on the X screen too, mapped and painted, before the probe closes it.
#   command_line.sh KOBANTO_EXE PROBE_EXE [wm]
source "$(dirname "$0")/wine_lib.sh"
exe=$1
probe=$2

start_x
[ "${3:-}" = wm ] && start_wm
dir=$(install_program "$exe" command_line)
log="$E2E_WORK/probe.log"
go="$E2E_WORK/go"
wine "$probe" "Z:${dir//\//\\}\\kobanto.exe" "Z:${go//\//\\}" >"$log" 2>&1 &
probe_pid=$!
E2E_PIDS+=("$probe_pid")

for n in 1 2; do
  for _ in $(seq 1 300); do
    grep -q "^message box $n\$" "$log" || ! kill -0 "$probe_pid" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "^message box $n\$" "$log" || { cat "$log"; fail "the probe found no message box $n"; }
  box=$(xdotool search --onlyvisible --name '^Kobanto$' | head -n1)
  [ -n "$box" ] || { cat "$log"; fail "message box $n is not on the screen"; }
  geometry=$(xwininfo -id "$box")
  x=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $NF}')
  width=$(echo "$geometry" | awk '/Width:/ {print $NF}')
  height=$(echo "$geometry" | awk '/Height:/ {print $NF}')
  [ "$width" -ge 100 ] && [ "$height" -ge 60 ] || fail "message box $n is ${width}x$height"
  # Painted: its text, icon and button give it many colours, an empty frame one or two.
  shoot "$E2E_WORK/box$n.png"
  colours=$(convert "$E2E_WORK/box$n.png" -crop "${width}x$height+$x+$y" +repage -format %k info:)
  [ "$colours" -gt 4 ] || fail "message box $n shows $colours colours: not painted"
  touch "$go$n"
done

status=0
wait "$probe_pid" || status=$?
cat "$log"
[ "$status" = 0 ] || fail "the probe found faults (see above)"
echo "PASS"
