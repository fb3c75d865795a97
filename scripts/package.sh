#!/usr/bin/env bash
# Builds the Debian package of Quarvel, quarvel_VERSION-1~debN_amd64.deb
# (N the Debian release it is built on: 12, 13), from this clone or an
# unpacked source tarball: installs what building needs (through
# scripts/setup.sh), builds a Release binary with Debian's hardening flags in
# its own folder and packs it with CPack's DEB generator, the Depends line
# coming from dpkg-shlibdeps. Laid out the Debian way: the program is
# /usr/games/quarvel.
#
#   bash scripts/package.sh              # builds in build-package/
#   bash scripts/package.sh DIR          # builds in DIR
#
# Then: sudo apt install ./build-package/quarvel_*_amd64.deb
#
# The same sources give the same .deb, byte for byte, wherever, whenever and
# under whatever umask it is made: every file carries the commit's time
# (SOURCE_DATE_EPOCH, scripts/source-date.sh), is owned by root and has mode
# 644 or 755. CPack's DEB generator (CMake 3.25) takes its times from
# SOURCE_DATE_EPOCH but its members' and folders' modes from the umask (700
# folders under umask 077): dpkg-deb packs the tree again.
#
# The "~debN" revision tells the builds for two releases apart (each links
# that release's libraries): both can sit side by side on a download page,
# and Debian 12's (~deb12) sorts before Debian 13's, so a machine upgraded to
# 13 takes the package built for it.
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
out="$(realpath -m "${1:-$root/build-package}")"
step "reading the commit's time"
. "$root/scripts/source-date.sh"
debian="$(. /etc/os-release && echo "${VERSION_ID:-}")"
revision="1${debian:+~deb$debian}"

step "installing what building the package needs (scripts/setup.sh package)"
bash "$root/scripts/setup.sh" package
step "reading Debian's build flags"

# Debian's build flags (stack protector, fortify, relro, bind-now), as a
# distribution's own build would use them.
# Their -ffile-prefix-map names the folder they are read in: the sources';
# the build folder's generated files are named the same way, so that the
# folder the package is built in leaves no trace in the program.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cd "$root"
map="-ffile-prefix-map=$out=build-package"
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS) $map"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $map"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

step "configuring the Release build in $out"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUARVEL_WERROR=OFF \
  -DQUARVEL_DEBIAN_LAYOUT=ON -DQUARVEL_DEBIAN_REVISION="$revision" \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
step "building in $out"
cmake --build "$out" -j"$(nproc)"
step "packing the .deb (cpack -G DEB)"
deb="$out/quarvel_$(cat "$out/generated/version.txt")-${revision}_amd64.deb"  # the version of project()
rm -f "$out"/quarvel_*_amd64.deb
(cd "$out" && cpack -G DEB)
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }

step "packing the .deb again with the commit's time, root's ownership and fixed modes (dpkg-deb)"
tree="$out/deb-tree"
rm -rf "$tree"
dpkg-deb --raw-extract "$deb" "$tree"
chmod -R u+rwX,go+rX,go-w "$tree"
find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
# dpkg-deb sorts the files, takes the ar members' times from
# SOURCE_DATE_EPOCH and, with one compressing thread, makes the same xz
# stream on any machine.
dpkg-deb --root-owner-group -Zxz -z9 --threads-max=1 --build "$tree" "$deb" >/dev/null
rm -rf "$tree"
echo "Built $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends
