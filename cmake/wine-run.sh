#!/usr/bin/env bash
# Runs a Windows program under Wine: in the prefix WINEPREFIX names when it is set (a test run
# makes one and reuses it), else in a fresh prefix of its own that is removed afterwards, so that
# no run ever touches the user's own ~/.wine.
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
wine=${KOBANTO_WINE:-wine}

if [ -n "${WINEPREFIX:-}" ]; then
  exec "$wine" "$@"
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/kobanto-wine.XXXXXX")
cleanup() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
export WINEPREFIX=$prefix
status=0
"$wine" "$@" || status=$?
exit "$status"
