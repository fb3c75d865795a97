#!/usr/bin/env bash
# The release is the same, byte for byte, each time it is made from one
# commit: scripts/release.sh runs twice, in two clones of this commit in two
# folders, one after the other (so minutes apart), under umask 022 and 077,
# LC_ALL=C and C.UTF-8, TZ UTC and nine hours east, and every file of the two
# dist/ folders must be the same; where one is not, diffoscope says what
# differs. Before that, the script's refusals: a tree with changes not
# committed, a version without a changelog entry.
#
#   bash test_release.sh --source CLONE --out DIR [--windows-deps DIR]
#
# --windows-deps: the Windows libraries both releases share (they only read
# them), built once by the windows_build test.
source= out= deps=
while [ $# -gt 0 ]; do
  case "$1" in
    --source) source="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --windows-deps) deps="$2"; shift 2 ;;
    *) echo "usage: $0 --source CLONE --out DIR [--windows-deps DIR]" >&2; exit 2 ;;
  esac
done
set -Eeuo pipefail
trap 'echo "test_release: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
fail() { echo "test_release: FAILED: $*" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out"
out="$(cd "$out" && pwd)"
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@quarvel.invalid GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@quarvel.invalid
commit="$(git -C "$source" rev-parse HEAD)"
version="$(git -C "$source" show "$commit:CMakeLists.txt" | sed -n -E 's/^project\(quarvel VERSION ([0-9][0-9.]*)[ )].*/\1/p')"
echo "test_release: commit $commit, version $version"

# ---- the refusals, each before anything is built
git clone -q --no-checkout "$source" "$out/refusals" && git -C "$out/refusals" checkout -q "$commit"
echo "changed" >>"$out/refusals/README.md"
if (cd "$out/refusals" && bash scripts/release.sh) >"$out/dirty.log" 2>&1; then
  fail "release.sh made a release of a tree with a change not committed"
fi
grep -q "changes that are not committed" "$out/dirty.log" || { cat "$out/dirty.log"; fail "release.sh did not say why it refused the changed tree"; }
git -C "$out/refusals" checkout -q README.md
sed -i -E "s/^project\(quarvel VERSION [0-9.]+/project(quarvel VERSION 99.1/" "$out/refusals/CMakeLists.txt"
git -C "$out/refusals" commit -qam "a version without a changelog entry"
if (cd "$out/refusals" && bash scripts/release.sh) >"$out/no-entry.log" 2>&1; then
  fail "release.sh made a release of version 99.1, which CHANGELOG.md has no entry for"
fi
grep -q "CHANGELOG.md has no entry for 99.1" "$out/no-entry.log" || { cat "$out/no-entry.log"; fail "release.sh did not say why it refused 99.1"; }
rm -rf "$out/refusals"
echo "test_release: release.sh refuses a changed tree and a version without a changelog entry"

# ---- the same release twice
# release A B UMASK LOCALE TZ: the release made in the clone A/B
release() {
  local dir="$1" mask="$2" locale="$3" zone="$4" t0=$SECONDS
  # (the commit read at the start: the source may have moved on since)
  git clone -q --no-checkout "$source" "$dir" && git -C "$dir" checkout -q "$commit"
  echo "test_release: making the release in $dir (umask $mask, LC_ALL=$locale, TZ=$zone)"
  if ! (cd "$dir" && umask "$mask" && LC_ALL="$locale" TZ="$zone" QUARVEL_WINDOWS_DEPS="$deps" \
          bash scripts/release.sh) >"$dir.log" 2>&1; then
    tail -n 40 "$dir.log" >&2
    fail "release.sh failed in $dir (its log: $dir.log)"
  fi
  echo "test_release: made in $((SECONDS - t0)) s"
}
[ -n "$deps" ] || deps="$out/windows-deps"
release "$out/a" 022 C UTC0 
release "$out/one/more/folder/b" 077 C.UTF-8 JST-9
a="$out/a/dist/quarvel-$version" b="$out/one/more/folder/b/dist/quarvel-$version"

deb="$(. /etc/os-release && echo "quarvel_${version}-1~deb${VERSION_ID}_amd64.deb")"
want="$(printf '%s\n' "quarvel-$version.tar.xz" "$deb" "Quarvel-$version-win64.zip" "Quarvel-$version-setup.exe" \
          "quarvel-$version-web.zip" RELEASE-NOTES.md SHA256SUMS | LC_ALL=C sort)"
have="$(cd "$a" && ls | LC_ALL=C sort)"
[ "$have" = "$want" ] || fail "the release holds
$have
expected
$want"
(cd "$a" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
head -n 1 "$a/RELEASE-NOTES.md" | grep -qE "^# Quarvel $version \([0-9]{4}-[0-9]{2}-[0-9]{2}\)\$" ||
  fail "RELEASE-NOTES.md begins with '$(head -n 1 "$a/RELEASE-NOTES.md")'"
unzip -l "$a/quarvel-$version-web.zip" | awk '{print $4}' | grep -qx index.html || fail "the web zip has no index.html at its top"

echo "test_release: the two releases, file by file:"
differ=0
for f in $want; do
  if cmp -s "$a/$f" "$b/$f"; then
    printf '  same     %10d  %s  %s\n' "$(stat -c %s "$a/$f")" "$(sha256sum "$a/$f" | cut -c1-16)" "$f"
  else
    printf '  DIFFERENT  %s\n' "$f"
    differ=1
  fi
done
if [ "$differ" = 1 ]; then
  command -v diffoscope >/dev/null || fail "the releases differ, and diffoscope (diffoscope-minimal) is not installed to say how"
  for f in $want; do
    cmp -s "$a/$f" "$b/$f" && continue
    echo "==== test_release: diffoscope $f (the whole report: $out/diffoscope-$f.txt)"
    diffoscope --text "$out/diffoscope-$f.txt" "$a/$f" "$b/$f" >/dev/null 2>&1 || true
    head -n 150 "$out/diffoscope-$f.txt"
  done
  fail "the two releases of one commit differ"
fi
echo "test_release: the two releases are the same, byte for byte"
