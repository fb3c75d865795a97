#!/usr/bin/env bash
# Builds the Debian package of Quarvel, quarvel_VERSION_amd64.deb, from this
# clone: installs what building needs (through scripts/setup.sh), builds a
# Release binary with Debian's hardening flags in its own folder and packs it
# with CPack's DEB generator, the Depends line coming from dpkg-shlibdeps.
# Laid out the Debian way: the program is /usr/games/quarvel.
#
#   bash scripts/package.sh              # builds in build-package/
#   bash scripts/package.sh DIR          # builds in DIR
#
# Then: sudo apt install ./build-package/quarvel_*_amd64.deb
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
out="$(realpath -m "${1:-$root/build-package}")"

step "installing what building the package needs (scripts/setup.sh package)"
bash "$root/scripts/setup.sh" package
step "reading Debian's build flags"

# Debian's build flags (stack protector, fortify, relro, bind-now), as a
# distribution's own build would use them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

step "configuring the Release build in $out"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUARVEL_WERROR=OFF \
  -DQUARVEL_DEBIAN_LAYOUT=ON \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
step "building in $out"
cmake --build "$out" -j"$(nproc)"
step "packing the .deb (cpack -G DEB)"
(cd "$out" && cpack -G DEB)

deb="$out/quarvel_$(cat "$out/generated/version.txt")_amd64.deb"  # the version of project()
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "Built $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends
