#!/usr/bin/env bash
# The Debian package as a user gets it: built from this tree, checked by lintian, the desktop
# entry and AppStream validators and hardening-check, installed with apt-get, started under
# Xvfb by an unprivileged user (whose settings must land in that user's config folder), then
# purged, after which nothing of it may be left. Installing needs root: skipped (77) without it.
#   debian_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
package=kobanto

skip() {
  echo "SKIP: $*"
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "$0")/../../scripts/x_session.sh" kobanto-package
for tool in cpack lintian desktop-file-validate appstreamcli hardening-check apt-get dpkg-deb \
  Xvfb xdotool xwininfo setpriv flock; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh test)"
done

work=$SESSION_WORK
chmod 755 "$work"  # the unprivileged user reaches its home folder inside
installed=0
purge_if_installed() {
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >/dev/null 2>&1 || true
  fi
}
trap 'purge_if_installed; session_cleanup' EXIT

# One package test on the machine at a time, and never over a copy someone has installed.
mkdir -p /run/lock
exec 9>/run/lock/kobanto-package-test.lock
flock -w 600 9 || fail "another package test holds the lock"
case "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)" in
  "" | un*) ;;
  *) skip "$package is installed on this machine already; the test will not replace it" ;;
esac

echo "== cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work/deb" -maxdepth 1 -name "${package}_${version}_*.deb")
[ -n "$deb" ] || fail "no package ${package}_${version}_*.deb was made"

echo "== lintian $(lintian --version)"
lintian_status=0
lintian --info --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/lintian: /' || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"
echo "lintian: $(grep -c '^[EWIPX]: ' "$work/lintian.log" || true) tags, none an error or warning"

dpkg-deb -x "$deb" "$work/tree"
desktop=$work/tree/usr/share/applications/io.github.kobanto.Kobanto.desktop
echo "== desktop-file-validate"
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || { cat "$work/desktop.log" >&2; fail "desktop-file-validate"; }
[ ! -s "$work/desktop.log" ] || { cat "$work/desktop.log" >&2; fail "desktop-file-validate has remarks"; }
echo "desktop-file-validate: $(basename "$desktop"): no remarks"
grep -qx 'Exec=/usr/games/kobanto' "$desktop" || fail "the desktop entry starts $(grep '^Exec=' "$desktop")"

echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic --explain \
  "$work/tree/usr/share/metainfo/io.github.kobanto.Kobanto.metainfo.xml" 2>&1 | sed 's/^/appstreamcli: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "appstreamcli validate"

echo "== hardening-check"
# Control-flow protection cannot be had here: Debian 12's C start-up objects are built without
# it, so the linker drops the marking from every program.
hardening-check --nocfprotection "$work/tree/usr/games/kobanto" | sed 's/^/hardening-check: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "hardening-check"

echo "== apt-get install"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "apt-get install"; }
dpkg-query -L "$package" >"$work/files"
[ -x /usr/games/kobanto ] || fail "no /usr/games/kobanto"
[ "$(/usr/games/kobanto --version | head -n1)" = "kobanto (Kobanto) $version" ] ||
  fail "the installed program's version: $(/usr/games/kobanto --version | head -n1)"
grep -qx /usr/share/man/man6/kobanto.6.gz "$work/files" || fail "no manual page installed"

echo "== the installed game, run by an unprivileged user under Xvfb"
user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$work/home
mkdir -m 700 "$home" "$work/user-runtime"
chown "$uid:$gid" "$home" "$work/user-runtime"
start_x
setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env -i HOME="$home" USER="$user" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/user-runtime" \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games QT_SCALE_FACTOR=1 \
  /usr/games/kobanto >"$work/game.log" 2>&1 &
game=$!
SESSION_PIDS+=("$game")
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) ||
  { cat "$work/game.log" >&2; fail "the game's window did not appear"; }
read -r wx wy < <(xwininfo -id "$window" |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
[ "$(ps -o uid= -p "$game" | tr -d ' ')" = "$uid" ] || fail "the game does not run as $user"
kill -s TERM "$game"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $status"; }
settings=$home/.config/kobanto/kobanto.ini
[ -f "$settings" ] || fail "no settings in $settings: $(find "$home" "$work/user-runtime" -type f)"
[ "$(stat -c %u "$settings")" = "$uid" ] || fail "the settings file does not belong to $user"
value() { tr -d '\r' <"$settings" | sed -n "s/^$1=//p"; }
[ "$(value X) $(value Y) $(value POINT)" = "$((wx * 15)) $((wy * 15)) 20" ] ||
  fail "saved $(tr '\r\n' '  ' <"$settings"), the window stood at ($wx, $wy)"
echo "settings saved to ~$user/.config/kobanto/kobanto.ini: $(tr -d '\r' <"$settings" | tr '\n' ' ')"

echo "== apt-get purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" \
  >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge"; }
installed=0
case "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)" in
  "" | un*) ;;
  *) fail "dpkg still knows $package after the purge" ;;
esac
left=()
while read -r path; do
  # Folders shared with other packages stay; the package's files and its own folders go.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ $path == *kobanto* ]]; }; then
    left+=("$path")
  fi
done <"$work/files"
for path in /usr/games/kobanto.ini /usr/games/kobanto /usr/share/doc/kobanto; do
  [ ! -e "$path" ] || left+=("$path")
done
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
echo "nothing of $package is left after the purge ($(wc -l <"$work/files") paths checked)"
echo "PASS"
