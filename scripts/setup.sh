#!/usr/bin/env bash
# Installs what building Quarvel needs on Debian (and, with "tests", what its
# tests need), then configures and builds it in build/.
#   bash scripts/setup.sh          # the game
#   bash scripts/setup.sh tests    # the game and every test
#   bash scripts/setup.sh package  # only what scripts/package.sh needs (it builds on its own)
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
. "$root/scripts/packages.sh"

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libvorbis-dev libx11-dev)
# The menu entry's and the metainfo's translations (po/) are merged in by
# gettext's msgfmt, with appstream's rules for the metainfo.
packages+=(gettext appstream)
if [ "${1:-}" = "tests" ]; then
  # The unit and scenario tests need GoogleTest. The end-to-end tests run
  # the real game in a virtual X display; the benchmark's smoke needs Google
  # Benchmark.
  packages+=(libgtest-dev xvfb xdotool imagemagick x11-utils x11-xserver-utils sox libsox-fmt-base python3-numpy python3-pil
             libbenchmark-dev)
  # The window manager the end-to-end tests play beside other windows
  # under, and a Wayland compositor (weston, nested in the test's Xvfb).
  packages+=(openbox weston)
  # The browser tests: the WebAssembly build (the release's own clang, lld
  # and llvm-ar, cmake/wasm-llvm.txt, and their wasm32 libraries) played in
  # Debian's Chromium, driven from Debian's Node.js.
  step "choosing the browser module's toolchain for Debian $(debian_release)"
  wasm="$(wasm_packages)"
  packages+=($wasm chromium nodejs)
  # The tests of playing run in Firefox ESR and in WebKitGTK, Safari's
  # engine, too: its WebDriver drives it in an Xvfb with openbox.
  packages+=(firefox-esr webkit2gtk-driver)
  # (Debian's nodejs comes without npm; a Node.js of another source has its own.)
  command -v npm >/dev/null || packages+=(npm)
  # The validators of the install tests.
  packages+=(desktop-file-utils appstream man-db lintian)
  # The decoder fuzzers need clang with libFuzzer.
  packages+=(clang libclang-rt-dev)
  # The Windows tests: the cross-compiler and NSIS (scripts/windows.sh, and
  # dpkg-dev for the libraries' Debian sources), Wine with a window manager,
  # and a reader of Windows programs.
  packages+=(g++-mingw-w64-x86-64-posix nsis dpkg-dev ninja-build wine wine64 openbox python3-pefile)
  # The signing test (scripts/sign.sh): Authenticode, gpg and minisign, and
  # openssl for its throwaway certificate.
  packages+=(osslsigncode gnupg minisign openssl)
  # The release test: diffoscope says how two releases of one commit differ.
  packages+=(diffoscope-minimal)
fi
if [ "${1:-}" = "tests" ] || [ "${1:-}" = "package" ]; then
  # The Debian package: CPack's DEB generator runs dpkg-shlibdeps (dpkg-dev) and file.
  packages+=(dpkg-dev file)
fi

phase "installing Debian packages"
install_missing "${packages[@]}"

[ "${1:-}" = "package" ] && exit 0

werror=OFF
[ -n "${CI:-}" ] && werror=ON
# With "tests" every suite's tools are installed above, so every suite must
# be configured (QUARVEL_ALL_TESTS): none is left out without a word.
tests=OFF
[ "${1:-}" = "tests" ] && tests=ON
phase "configuring the build in build/"
cmake -S "$root" -B "$root/build" -DQUARVEL_WERROR="$werror" -DBUILD_TESTING="$tests" -DQUARVEL_ALL_TESTS="$tests"
phase "building in build/"
cmake --build "$root/build" -j"$(nproc)"
