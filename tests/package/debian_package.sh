#!/usr/bin/env bash
# The Debian package as a user gets it: built from this tree (twice, to the same bytes), checked
# by lintian, the desktop entry and AppStream validators and hardening-check, installed with
# apt-get without the packages it only recommends, started under Xvfb by an unprivileged user
# who sees none of the recommended faces (the About window must still open with its layout; the
# settings must land in that user's config folder), then purged, after which nothing of it may be
# left. Installing needs root: skipped (77) without it.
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
  Xvfb xdotool xwininfo setpriv flock fc-list import convert identify; do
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

echo "== the same bytes from a second build"
sleep 1  # a file time taken from the clock would now differ
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb2" >"$work/cpack2.log" 2>&1 ||
  { cat "$work/cpack2.log" >&2; fail "the second cpack failed"; }
read -r sum1 _ < <(sha256sum "$deb")
read -r sum2 _ < <(sha256sum "$work/deb2/$(basename "$deb")")
[ "$sum1" = "$sum2" ] || fail "two builds of the same tree differ: $sum1, $sum2"
echo "both builds: sha256 $sum1"

echo "== what the package depends on"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# Only what the game cannot start without; the faces and the Wayland plugin are recommended.
for optional in fonts-ipafont-mincho fonts-japanese-mincho fonts-liberation qt6-wayland; do
  [[ ", $depends," != *", $optional"[\ ,]* ]] || fail "the package depends on $optional"
  [[ ", $recommends," == *", $optional"[\ ,]* || ", $recommends," == *"| $optional"[\ ,]* ]] ||
    fail "the package does not recommend $optional"
done
[[ ", $depends," == *", qt6-qpa-plugins,"* ]] || fail "the package does not depend on qt6-qpa-plugins"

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

echo "== icons"
# Every size a menu or launcher asks the theme for, each at its own size and in the original's
# colours only: a scaled icon would show blended colours at its edges.
icons=$work/tree/usr/share/icons/hicolor
colours() { convert "$1" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u; }
colours "$icons/32x32/apps/kobanto.png" >"$work/original-colours"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x$size/apps/kobanto.png
  [ -f "$png" ] || fail "no ${size}x$size icon"
  [ "$(identify -format '%w %h' "$png")" = "$size $size" ] || fail "the ${size}x$size icon is $(identify -format '%w x %h' "$png")"
  extra=$(colours "$png" | comm -23 - "$work/original-colours" | tr '\n' ' ')
  [ -z "$extra" ] || fail "the ${size}x$size icon has colours the original has not: $extra"
done
echo "icons: 16 22 24 32 48 64 128 256, in the original's colours only"

echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic --explain \
  "$work/tree/usr/share/metainfo/io.github.kobanto.Kobanto.metainfo.xml" 2>&1 | sed 's/^/appstreamcli: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "appstreamcli validate"
metainfo=$work/tree/usr/share/metainfo/io.github.kobanto.Kobanto.metainfo.xml
# Software centres find every program of the package by the binaries it provides, and rate it by
# its content: the game bets points.
provided=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo" | sort | tr '\n' ' ')
games=$(find "$work/tree/usr/games" -type f -printf '%f\n' | sort | tr '\n' ' ')
[ "$provided" = "$games" ] || fail "the metadata provides $provided; the package holds $games"
grep -q '<content_attribute id="money-gambling">mild</content_attribute>' "$metainfo" ||
  fail "the metadata's content rating does not say that the game bets points"
echo "appstreamcli: provides $provided; content rating: money-gambling mild"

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
for page in kobanto kobanto-odds; do
  grep -qx "/usr/share/man/man6/$page.6.gz" "$work/files" || fail "no manual page $page(6) installed"
done
# Installed without what it recommends, the package stays whole when those go: apt would remove
# nothing else with them.
apt-get remove --simulate -o Debug::NoLocking=1 fonts-ipafont-mincho fonts-liberation qt6-wayland \
  >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove --simulate"; }
! grep -q "^Remv $package " "$work/remove.log" ||
  fail "removing the fonts and qt6-wayland would remove $package: $(grep '^Remv' "$work/remove.log")"

echo "== kobanto-odds"
/usr/games/kobanto-odds edge >"$work/edge.txt" 2>&1 || { cat "$work/edge.txt" >&2; fail "kobanto-odds edge"; }
grep -q '^House edge per point bet' "$work/edge.txt" ||
  { cat "$work/edge.txt" >&2; fail "kobanto-odds edge printed no house edge"; }
echo "kobanto-odds edge: $(head -n1 "$work/edge.txt")"

echo "== the installed game, run by an unprivileged user under Xvfb"
user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$work/home
mkdir -m 700 "$home" "$work/user-runtime"
chown "$uid:$gid" "$home" "$work/user-runtime"
# A system without the recommended faces: a font configuration that hides every face with
# Japanese glyphs and the Liberation faces.
fonts_conf=$work/no-recommended-fonts.conf
cat >"$fonts_conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="lang"><string>ja</string></patelt></pattern>
      <pattern><patelt name="family"><string>Liberation Serif</string></patelt></pattern>
      <pattern><patelt name="family"><string>Liberation Sans</string></patelt></pattern>
      <pattern><patelt name="family"><string>Liberation Mono</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
CONF
chmod 644 "$fonts_conf"
hidden=$(FONTCONFIG_FILE=$fonts_conf HOME=$work/fc-home fc-list :lang=ja family;
  FONTCONFIG_FILE=$fonts_conf HOME=$work/fc-home fc-list family | grep -i 'liberation\|mincho' || true)
[ -z "$hidden" ] || fail "the font configuration still shows: $hidden"
[ -n "$(FONTCONFIG_FILE=$fonts_conf HOME=$work/fc-home fc-list)" ] || fail "the font configuration hides every face"

start_x
setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env -i HOME="$home" USER="$user" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/user-runtime" \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games QT_SCALE_FACTOR=1 FONTCONFIG_FILE="$fonts_conf" \
  LANG=C.UTF-8 \
  /usr/games/kobanto >"$work/game.log" 2>&1 &
game=$!
SESSION_PIDS+=("$game")
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) ||
  { cat "$work/game.log" >&2; fail "the game's window did not appear"; }
read -r wx wy < <(xwininfo -id "$window" |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
[ "$(ps -o uid= -p "$game" | tr -d ' ')" = "$uid" ] || fail "the game does not run as $user"

# The About window through the menu, without the faces it names or their look-alikes: the same
# client area, and text drawn in the name's and the copyright's boxes.
sleep 0.3
xdotool mousemove $((wx + 10)) $((wy + 12)) click 3
sleep 0.4
xdotool key Down
sleep 0.1
xdotool key Return
about=$(timeout 5 xdotool search --sync --onlyvisible --name 'バージョン情報' | head -n1) ||
  { cat "$work/game.log" >&2; fail "the About window did not open"; }
sleep 0.5
read -r ax ay aw ah < <(xwininfo -id "$about" | awk '/Absolute upper-left X/ {x=$NF}
  /Absolute upper-left Y/ {y=$NF} /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
[ "$aw x $ah" = "263 x 75" ] || fail "the About window's client area is $aw x $ah"
import -window root "$work/about.png"
# Label3 (the name) and Label1 (the copyright line), each at its place in the window.
for box in 145x19+56+12 185x15+52+62; do
  IFS='x+' read -r bw bh bx by <<<"$box"
  colours=$(convert "$work/about.png" -crop "${bw}x${bh}+$((ax + bx))+$((ay + by))" +repage \
    -format %k info:)
  [ "$colours" -gt 1 ] || fail "no text in the About window's box $box"
done
echo "About window without the recommended faces: 263 x 75, its texts drawn"
xdotool key Return
sleep 0.4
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
