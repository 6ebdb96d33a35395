#!/usr/bin/env bash
# Runs the Windows settings tests that need what a Windows program under Wine cannot make itself
# (Wine's CreateSymbolicLinkW makes nothing, and it keeps no owner set through the Windows
# calls): symbolic links and a folder of another user, made here on the Unix side, in a folder
# whose Windows path the tests find in KOBANTO_TEST_UNIX_FIXTURES.
#   unix_fixtures_wine.sh TESTS.exe
set -euo pipefail
tests=$1
export WINEDEBUG=-all
fixtures=$(mktemp -d "${TMPDIR:-/tmp}/kobanto-fixtures.XXXXXX")
trap 'rm -rf "$fixtures"' EXIT

mkdir -p "$fixtures"/{stick,linked,dangling,own,open}
printf '[Data]\r\nPOINT=9\r\n' >"$fixtures/stick/kobanto.ini"
chmod 0640 "$fixtures/stick/kobanto.ini"
ln -s ../stick/kobanto.ini "$fixtures/linked/kobanto.ini"
ln -s ../absent/kobanto.ini "$fixtures/dangling/kobanto.ini"  # a stick that is not mounted
chmod 0777 "$fixtures/open"
ln -s own "$fixtures/ownlink"
ln -s open "$fixtures/openlink"
if [ "$(id -u)" = 0 ]; then
  mkdir "$fixtures/foreign"
  chown 65534:65534 "$fixtures/foreign"  # nobody's
fi

# Every prefix maps the Unix root to drive Z:.
KOBANTO_TEST_UNIX_FIXTURES="Z:${fixtures//\//\\}"
export KOBANTO_TEST_UNIX_FIXTURES
# The emulator the build uses: the run's prefix, or one of its own.
"$(dirname "$0")/../../cmake/wine-run.sh" "$tests" --gtest_filter='*UnixFixture*'
# What the Windows side cannot see under Wine: the links are still links, and the saved file is
# open to nobody else for writing (Wine gives a new file the umask's bits; the old file's 0640
# cannot be carried over through the Windows calls, which see an access list derived from them).
mode=$(stat -c %a "$fixtures/stick/kobanto.ini")
if (((8#$mode & 8#133) != 0)); then
  echo "FAILED: the saved file's permissions are $mode" >&2
  exit 1
fi
for link in linked/kobanto.ini dangling/kobanto.ini; do
  if [ ! -L "$fixtures/$link" ]; then
    echo "FAILED: $link is no symbolic link any more" >&2
    exit 1
  fi
done
