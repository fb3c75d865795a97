#!/usr/bin/env bash
# Makes the release of this commit, on Debian 12 or 13, from a clean clone:
#
#   bash scripts/release.sh        # dist/quarvel-VERSION/
#   bash scripts/release.sh --add-deb quarvel_VERSION-1~deb13_amd64.deb
#                                  # and beside it the package of another
#                                  # Debian release (scripts/package.sh there)
#
# dist/quarvel-VERSION/ then holds (VERSION is project()'s in CMakeLists.txt,
# N the Debian release this runs on):
#   quarvel-VERSION.tar.xz              the source, as git archive gives it
#   quarvel_VERSION-1~debN_amd64.deb    the Debian package (scripts/package.sh)
#   Quarvel-VERSION-win64.zip           the Windows game alone  } scripts/windows.sh
#   Quarvel-VERSION-setup.exe           its installer           }
#   quarvel-VERSION-web.zip             the browser version, index.html at its
#                                       top, for any static host (scripts/web.sh)
#   RELEASE-NOTES.md                    this version's entry of CHANGELOG.md
#   SHA256SUMS                          the sums of all of them (sha256sum -c)
#   SHA256SUMS.asc, SHA256SUMS.minisig  its signatures, when the maintainer's
#                                       keys are named (scripts/sign.sh)
#
# Made again from the same commit, elsewhere, later, under another umask or
# locale, every file is the same, byte for byte: each archive's times are the
# commit's (SOURCE_DATE_EPOCH, scripts/source-date.sh), its order sorted, its
# owners root and its modes fixed. ctest -L release checks it.
#
# It refuses a tree with changes not committed (the release would not be the
# commit's) and a version that CHANGELOG.md has no entry for.
#
# QUARVEL_WINDOWS_DEPS=FOLDER takes the Windows libraries from FOLDER (another
# tree's build-windows/deps) when they are up to date there.
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
cd "$root"
other_debs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --add-deb) other_debs+=("$(realpath "${2:?--add-deb needs a .deb}")"); shift 2 ;;
    *) echo "usage: bash scripts/release.sh [--add-deb OTHER-RELEASE.deb]..." >&2; exit 2 ;;
  esac
done

step "checking that this is a clean clone"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "release.sh: $root is not a git clone: a release is made from a commit" >&2
  exit 1
fi
changes="$(git status --porcelain)"
if [ -n "$changes" ]; then
  echo "release.sh: the tree has changes that are not committed; commit or stash them first:" >&2
  echo "$changes" | sed 's/^/  /' >&2
  exit 1
fi

step "reading the version and its changelog entry"
version="$(sed -n -E 's/^project\(quarvel VERSION ([0-9][0-9.]*)[ )].*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "release.sh: found no version in project() of CMakeLists.txt" >&2; exit 1; }
# The entry: from its "## [VERSION] - YYYY-MM-DD" line to the next version's
# heading or the links below the last entry.
heading="$(grep -E "^## \[${version//./\\.}\] - [0-9]{4}-[0-9]{2}-[0-9]{2}\$" CHANGELOG.md || true)"
if [ -z "$heading" ]; then
  echo "release.sh: CHANGELOG.md has no entry for $version (a heading '## [$version] - YYYY-MM-DD');" >&2
  echo "  write what this version changed there first (docs/releasing.md)" >&2
  exit 1
fi
notes="$(awk -v h="$heading" '
  $0 == h { on = 1; next }
  on && (/^## \[/ || /^\[[^]]*\]: /) { exit }
  on { print }' CHANGELOG.md | sed -e '/./,$!d')"
[ -n "$notes" ] || { echo "release.sh: the entry for $version in CHANGELOG.md is empty" >&2; exit 1; }

step "reading the commit's time"
. "$root/scripts/source-date.sh"
commit="$(git rev-parse HEAD)"
echo "==== release.sh: Quarvel $version, commit $commit of $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"

work="$root/build-release"
dist="$root/dist/quarvel-$version"
rm -rf "$dist"
mkdir -p "$work" "$dist"

phase "the source tarball (git archive)"
# git archive gives every file the commit's time (and the modes of the
# tree, the same whatever the git configuration says) and writes it into
# data/source-date-epoch (.gitattributes); xz with one thread makes the same
# stream on any number of cores.
tarball="$dist/quarvel-$version.tar.xz"
git -c tar.umask=0002 -c core.autocrlf=false archive --format=tar --prefix="quarvel-$version/" "$commit" | xz -9 --threads=1 >"$tarball"

phase "the Debian package (scripts/package.sh)"
bash "$root/scripts/package.sh" "$work/package"
deb="$(find "$work/package" -maxdepth 1 -name "quarvel_${version}-*_amd64.deb")"
[ "$(echo "$deb" | grep -c .)" = 1 ] || { echo "release.sh: expected one .deb in $work/package, found: $deb" >&2; exit 1; }
cp "$deb" "$dist/"

# The packages of other Debian releases, made there by scripts/package.sh
# from this commit: each must be this version for another release.
for other in "${other_debs[@]}"; do
  name="$(basename "$other")"
  [[ "$name" =~ ^quarvel_${version//./\\.}-1~deb[0-9]+_amd64\.deb$ ]] && [ "$name" != "$(basename "$deb")" ] || {
    echo "release.sh: --add-deb $other: expected quarvel_${version}-1~debN_amd64.deb of another Debian release" >&2; exit 1; }
  [ "$(dpkg-deb --field "$other" Version)" = "$(echo "$name" | cut -d_ -f2)" ] || {
    echo "release.sh: --add-deb $other: its Version field does not match its name" >&2; exit 1; }
  cp "$other" "$dist/"
done

phase "the Windows zip and installer (scripts/windows.sh)"
bash "$root/scripts/windows.sh" --into "$work/windows"
cp "$work/windows/Quarvel-$version-win64.zip" "$work/windows/Quarvel-$version-setup.exe" "$dist/"

phase "the browser version (scripts/web.sh)"
bash "$root/scripts/web.sh" build "$work/web"
[ -f "$work/web/site/index.html" ] || { echo "release.sh: the site has no index.html" >&2; exit 1; }
python3 -B "$root/scripts/zip.py" "$dist/quarvel-$version-web.zip" "$work/web/site"

phase "the release notes and the sums"
{ echo "# Quarvel $version (${heading##* - })"
  echo
  echo "$notes"
} >"$dist/RELEASE-NOTES.md"
(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
   xargs sha256sum >SHA256SUMS)
# Signed (SHA256SUMS.asc, SHA256SUMS.minisig) when the maintainer's keys are
# named (scripts/sign.sh, docs/releasing.md); the Windows programs were
# signed by scripts/windows.sh.
step "signing the sums"
bash "$root/scripts/sign.sh" sums "$dist/SHA256SUMS"
chmod 644 "$dist"/*

echo "==== release.sh: made $dist:"
(cd "$dist" && ls -l --time-style=+ | awk 'NR > 1 { printf "  %10d  %s\n", $5, $NF }')
echo "  check a download with: sha256sum -c --ignore-missing SHA256SUMS"
