#!/usr/bin/env bash
# The source package as a distribution would take it: a clean copy of the tree (what git tracks,
# and new files it does not ignore, without any build folder), built as a source package and by
# `dpkg-buildpackage -us -uc -b`, both checked by lintian; its binary package must hold the same
# files, with the same modes and relations, as the one cpack makes from the build tree.
#   debian_source.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$1
build=$2
version=$3
package=kobanto

work=$(mktemp -d "${TMPDIR:-/tmp}/kobanto-source.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in git dpkg-buildpackage dpkg-source dh lintian cpack dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh test)"
done
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $source_dir is no git checkout, so what belongs to the tree is not known"
  exit 77
fi

echo "== a clean copy of the tree"
tree=$work/$package-$version
mkdir "$tree"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' path; do
    # A file deleted but not yet committed is listed and no longer there.
    if [ -e "$source_dir/$path" ] || [ -L "$source_dir/$path" ]; then
      printf '%s\0' "$path"
    fi
  done | (cd "$source_dir" && xargs -0 cp -P --parents -t "$tree")
[ -x "$tree/debian/rules" ] || fail "debian/rules is missing or not executable in the copy"

# Fails when lintian reports anything at all, pedantic and informational tags included.
lintian_silent() {
  local log=$work/lintian-$1.log
  lintian --info --display-info --pedantic "$2" >"$log" 2>&1 || true
  if grep -v '^running with root privileges' "$log" | grep -q .; then
    sed 's/^/lintian: /' "$log" >&2
    fail "lintian has remarks on the $1 package"
  fi
  echo "lintian ($1): no remarks"
}

echo "== dpkg-source -b"
(cd "$work" && dpkg-source -b "$package-$version") >"$work/source.log" 2>&1 ||
  { cat "$work/source.log" >&2; fail "dpkg-source"; }
lintian_silent source "$work/${package}_$version.dsc"

echo "== dpkg-buildpackage -us -uc -b"
start=$(date +%s)
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log" >&2; fail "dpkg-buildpackage"; }
echo "dpkg-buildpackage: $(($(date +%s) - start)) s"
changes=$(find "$work" -maxdepth 1 -name "${package}_${version}_*.changes")
[ -n "$changes" ] || fail "no .changes file was made"
lintian_silent binary "$changes"
deb=$(find "$work" -maxdepth 1 -name "${package}_${version}_*.deb")

echo "== the same package as cpack makes"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
cpack_deb=$(find "$work/cpack" -maxdepth 1 -name "${package}_${version}_*.deb")
# Path and mode of every member (dpkg-deb lists the top folder "./" as well, cpack does not).
members() { dpkg-deb -c "$1" | awk '$6 != "./" {print $1, $2, $6}' | sort; }
diff <(members "$deb") <(members "$cpack_deb") >"$work/members.diff" ||
  { cat "$work/members.diff" >&2; fail "the two packages hold different files (<: dpkg-buildpackage)"; }
echo "both packages: $(members "$deb" | wc -l) members with the same paths and modes"
# A relation field as a sorted list of its entries.
field() { dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *//' | sort; }
for name in Depends Recommends Section Priority Maintainer Description; do
  diff <(field "$deb" "$name") <(field "$cpack_deb" "$name") >"$work/field.diff" ||
    { cat "$work/field.diff" >&2; fail "the two packages differ in $name"; }
done
echo "both packages: the same Depends, Recommends, Section, Priority, Maintainer, Description"
echo "PASS"
