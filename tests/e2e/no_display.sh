#!/usr/bin/env bash
# Wherever no window can be opened the program says so in one line and exits with status 1,
# instead of crashing (the toolkit's own end is an abort): no display at all, a display where
# nothing listens (X11 or Wayland), a platform plugin that is not there.
#   no_display.sh KOBANTO_EXE
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/kobanto"
mkdir -m 700 "$work/runtime"

# An X display where nothing listens: a number with no socket, in the file system or abstract.
dead=
for n in $(seq 4800 4899); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix; then
    dead=:$n
    break
  fi
done
[ -n "$dead" ] || { echo "FAIL: no free display number" >&2; exit 1; }

# what | the words the line must hold | the environment, on top of one without any display
cases=(
  "no display|no display|"
  "a dead X display|no display answers at DISPLAY=$dead|DISPLAY=$dead"
  "X11 chosen, a dead X display|no display answers at DISPLAY=$dead|QT_QPA_PLATFORM=xcb DISPLAY=$dead"
  "an X11 session, a dead X display|no display answers at DISPLAY=$dead|XDG_SESSION_TYPE=x11 DISPLAY=$dead"
  "a dead Wayland socket|no display answers at WAYLAND_DISPLAY=gone|WAYLAND_DISPLAY=gone"
  "both dead|DISPLAY=$dead, WAYLAND_DISPLAY=gone|DISPLAY=$dead WAYLAND_DISPLAY=gone"
  "X11 chosen, none there|no display found (DISPLAY is not set)|QT_QPA_PLATFORM=xcb"
  "no such platform plugin|platform plugin \"nosuch\" is not installed|QT_QPA_PLATFORM=nosuch"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what words settings <<<"$c"
  read -ra vars <<<"$settings"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
    ${vars[@]+"${vars[@]}"} "$work/kobanto" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: $what: exit status $status, expected 1" >&2; cat "$work/err" >&2; exit 1; }
  [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: $what: expected one line:" >&2; cat "$work/err" >&2; exit 1; }
  grep -qF "$words" "$work/err" || { echo "FAIL: $what: the line does not say why:" >&2; cat "$work/err" >&2; exit 1; }
  [ ! -s "$work/out" ] || { echo "FAIL: $what: output on stdout" >&2; exit 1; }
  [ ! -e "$work/kobanto.ini" ] || { echo "FAIL: $what: a settings file was written" >&2; exit 1; }
  echo "PASS: $what: $(cat "$work/err")"
done
