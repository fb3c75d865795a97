#!/usr/bin/env bash
# Builds Quarvel for 64-bit Windows on Debian (12 or 13), cross-compiled with
# MinGW-w64: one static quarvel.exe that needs nothing but Windows' own DLLs,
# a zip of it and an installer.
#
#   bash scripts/windows.sh              # build-windows/Quarvel-<version>-win64.zip
#                                        # and build-windows/Quarvel-<version>-setup.exe
#   bash scripts/windows.sh --deps       # only the libraries
#   bash scripts/windows.sh --counted DIR  # the game built in DIR, with the counting
#                                        # build of the benchmark (what the tests run)
#   bash scripts/windows.sh --into DIR   # the game, zip and installer built in DIR
#                                        # (what scripts/release.sh runs)
#
# QUARVEL_WINDOWS_DEPS=FOLDER takes the libraries from FOLDER (another
# tree's build-windows/deps) when they are up to date there; they are built
# there when not.
#
# What it does:
#  1. installs the cross-compiler, NSIS, CMake and Ninja (scripts/packages.sh);
#  2. builds the libraries the game links (zlib, libpng, libogg, libvorbis,
#     SDL2, SDL2_mixer) from Debian's own source packages, static, for
#     Windows, into build-windows/deps/prefix: each release's own versions.
#     This happens once: what they
#     were built from is kept in build-windows/deps/versions, and they are
#     built again only when Debian has another version (or this recipe, the
#     toolchain file or the compiler changes). Debian's source lines
#     (deb-src) are added in /etc/apt/sources.list.d/quarvel-deb-src.sources
#     when there are none;
#  3. builds the game with cmake/mingw-w64-x86_64.cmake in build-windows/game
#     (its build-time generators are built for this machine) and packs the
#     zip (scripts/zip.py: every file with the commit's time, from
#     scripts/source-date.sh) and the installer with CPack (NSIS, without
#     file times), so that the same sources give the same bytes.
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
out="$root/build-windows"
deps="$(realpath -m "${QUARVEL_WINDOWS_DEPS:-$out/deps}")"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"
only_deps=0
counted=OFF
game="$out/game"
case "${1:-}" in
  --deps) only_deps=1 ;;
  --counted) counted=ON; game="$(realpath -m "${2:?--counted needs a folder}")" ;;
  --into) game="$(realpath -m "${2:?--into needs a folder}")" ;;
  "") ;;
  *) echo "usage: $0 [--deps | --counted DIR | --into DIR]" >&2; exit 2 ;;
esac

say() { echo "windows.sh: $*"; }

# One run at a time in this tree: another run waits here for the first to
# end (scripts/test.sh starts the tests' build early, beside the other
# tests, and the Windows tests' own run then finds it done).
step "waiting for another run of windows.sh in this tree"
mkdir -p "$out"
exec 9>"$out/.lock"
flock 9
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

# ---- 1. tools
step "installing the cross-compiler and tools"
. "$root/scripts/packages.sh"
install_missing cmake make ninja-build g++ pkg-config dpkg-dev python3 g++-mingw-w64-x86-64-posix nsis

# ---- 2. the libraries, from Debian's source packages
sources=(zlib libpng1.6 libogg libvorbis libsdl2 libsdl2-mixer)

# Debian's source lines, for the same suites as its binary ones: every
# Debian stanza of the deb822 files (and every Debian line of the one-line
# files) again, as deb-src, in a file of our own.
add_deb_src() {
  local list=/etc/apt/sources.list.d/quarvel-deb-src.sources tmp
  tmp="$(mktemp)"
  # deb822 files: stanzas whose Types has "deb" and whose URIs are Debian's.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    awk -v RS= -v ORS='\n\n' '
      /(^|\n)Types:([^\n]*[ \t])?deb([ \t][^\n]*)?(\n|$)/ && /(^|\n)URIs:[^\n]*debian/ && !/(^|\n)Enabled: *no/ {
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  # one-line files: "deb [options] URI suite components" of Debian's archive.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]]+\[[^]]*\])?[[:space:]]+([^[:space:]]*debian[^[:space:]]*)[[:space:]]+(.*)$/\2 \3/p' "$f" |
      while read -r uri suite comps; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
      done >>"$tmp"
  done
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "windows.sh: found no Debian 'deb' lines in /etc/apt to add 'deb-src' lines for;" >&2
    echo "  add a deb-src line for your Debian mirror by hand (see sources.list(5))" >&2
    exit 1
  fi
  say "adding Debian's source lines (deb-src) for the same suites in $list:"
  sed 's/^/    /' "$tmp"
  $sudo_cmd install -m 644 "$tmp" "$list"
  rm -f "$tmp"
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# The .dsc files that `apt-get source` would fetch for the source packages
# named, one a line (one apt-get for all: it takes a second); nothing when
# apt knows no source for one of them, or has no source lines at all (apt
# then fails: that is an answer here, not an error).
dscs_of() { apt-get source --print-uris "$@" 2>/dev/null | sed -n -E "s/^'[^']*' ([^ ]+\.dsc) .*/\1/p" || true; }

step "finding Debian's source packages of the libraries"
dscs="$(dscs_of "${sources[@]}")"
if [ -z "$dscs" ]; then
  if ! grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    add_deb_src
  else
    $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update -qq
  fi
  dscs="$(dscs_of "${sources[@]}")"
fi
if [ "$(echo "$dscs" | grep -c .)" != "${#sources[@]}" ]; then
  for s in "${sources[@]}"; do
    [ -n "$(dscs_of "$s")" ] || echo "windows.sh: apt knows no source package $s (are Debian's deb-src lines in /etc/apt?)" >&2
  done
  echo "windows.sh: FAILED while finding Debian's source packages of the libraries" >&2
  exit 1
fi

# What the libraries are built from: each source package's version, the
# compiler's, and this script and the toolchain file (the recipe).
want="$(echo "$dscs"
        x86_64-w64-mingw32-g++-posix -dumpfullversion
        sed -n '/^# ---- 2\./,/^# ---- 3\./p' "$0" | sha256sum | cut -c1-16
        sha256sum <"$toolchain" | cut -c1-16)"

build_deps() {
  local prefix="$deps/prefix" src="$deps/src" b="$deps/build" started=$SECONDS
  rm -rf "$deps"
  mkdir -p "$src" "$b"
  # During the build the stamp is absent, so that an interrupted build is
  # begun again on the next run.
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"

  # fetch PACKAGE...: each source package unpacked in a folder of its own
  # under $src (two chains fetch at once).
  fetch() {
    local s t0=$SECONDS
    for s in "$@"; do
      mkdir -p "$src/$s"
      (cd "$src/$s" && apt-get source -qq "$s") >>"$b/fetch-$s.log" 2>&1 && continue
      # A mirror may serve the security suite's binaries but not its sources:
      # then the release's own version (which has its point-release fixes).
      say "could not fetch $(dscs_of "$s"); taking the $s source of Debian $codename"
      rm -rf "${src:?}/$s" && mkdir -p "$src/$s"
      (cd "$src/$s" && apt-get source -qq "$s/$codename") >>"$b/fetch-$s.log" 2>&1 && continue
      # A mirror may also lack the newest stable update's sources while
      # its index still lists the release's earlier version: each version
      # apt knows (all from its signed indexes), newest first.
      local v fetched=0
      for v in $(apt-cache showsrc "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -u | sort -r -V); do
        say "taking the $s source $v"
        rm -rf "${src:?}/$s" && mkdir -p "$src/$s"
        if (cd "$src/$s" && apt-get source -qq "$s=$v") >>"$b/fetch-$s.log" 2>&1; then fetched=1; break; fi
      done
      [ "$fetched" = 1 ] || { cat "$b/fetch-$s.log" >&2; echo "windows.sh: FAILED to fetch the source of $s" >&2; exit 1; }
    done
    say "fetched and unpacked $* in $((SECONDS - t0)) s"
  }
  dir_of() { find "$src/$1" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

  # cmake_lib NAME SOURCE [OPTIONS...]: configure, build and install one
  # library into the prefix, static and optimised (-O2), with Ninja, quietly
  # (its log kept beside), saying how long each step took. With target=T
  # only the target T is built, and nothing installed.
  cmake_lib() {
    local name="$1" dir="$2" t0=$SECONDS t1; shift 2
    if ! cmake -G Ninja -S "$dir" -B "$b/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
           -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
           -DCMAKE_C_FLAGS="-ffile-prefix-map=$deps=deps" "$@" >"$b/$name.log" 2>&1; then
      tail -n 40 "$b/$name.log" >&2
      echo "windows.sh: configuring $name failed; the whole log is $b/$name.log" >&2
      exit 1
    fi
    t1=$SECONDS
    if ! { if [ -n "${target:-}" ]; then cmake --build "$b/$name" -j"$jobs" --target "$target"
           else cmake --build "$b/$name" -j"$jobs" && cmake --install "$b/$name"; fi; } >>"$b/$name.log" 2>&1; then
      tail -n 40 "$b/$name.log" >&2
      echo "windows.sh: building $name failed; the whole log is $b/$name.log" >&2
      exit 1
    fi
    say "built $name ($(basename "$dir")): configured in $((t1 - t0)) s, compiled in $((SECONDS - t1)) s"
  }

  # Two chains at once, each library after the ones it needs: SDL2 and its
  # mixer; zlib, libpng, libogg and libvorbis. SDL2's configure step runs
  # its checks one after another for a minute or more: the other chain
  # builds on the second core meanwhile.
  sdl_chain() {
    fetch libsdl2 libsdl2-mixer
    # SDL2 with what the game uses: video, rendering with Direct3D 9 and
    # OpenGL, audio, events, keyboard, mouse, game controllers (XInput,
    # DirectInput, Raw Input), timers and threads. Left out: HIDAPI (its own
    # drivers for some controllers, which then go through DirectInput),
    # haptic, sensor, power, locale, misc, filesystem, Vulkan, OpenGL ES,
    # the offscreen video driver and the Direct3D 11 and 12 renderers (after
    # Direct3D 9 SDL falls back to OpenGL).
    cmake_lib sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
      -DSDL_HIDAPI=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
      -DSDL_FILESYSTEM=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_OFFSCREEN=OFF \
      -DHAVE_D3D11_H=OFF -DHAVE_D3D12_H=OFF
    # SDL2_mixer: Debian's tarball has no external/ (the vendored decoders)
    # and the game decodes its own WAV and Ogg Vorbis: the mixer gets none.
    cmake_lib sdl2_mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF \
      -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
  }
  codec_chain() {
    fetch zlib libpng1.6 libogg libvorbis
    # zlib: Debian's tarball has no win32/ folder, which its "zlib" (DLL)
    # target needs for its resource file; the static library alone needs
    # none. Its install step would want the DLL too: the headers and the
    # static library are put in place by hand.
    target=zlibstatic cmake_lib zlib "$(dir_of zlib)"
    install -D -m 644 "$(dir_of zlib)/zlib.h" "$prefix/include/zlib.h"
    install -D -m 644 "$b/zlib/zconf.h" "$prefix/include/zconf.h"
    install -D -m 644 "$b/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
    cmake_lib libpng "$(dir_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
    cmake_lib libogg "$(dir_of libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
    cmake_lib libvorbis "$(dir_of libvorbis)" -DBUILD_TESTING=OFF
  }
  say "building ${sources[*]}"
  sdl_chain & local sdl=$!
  codec_chain & local codecs=$!
  local failed=0
  wait "$sdl" || failed=1
  wait "$codecs" || failed=1
  [ "$failed" = 0 ] || exit 1

  find "$src" -name '*.dsc' -printf '%f\n' | sort >"$deps/built-from"
  rm -rf "$src" "$b"
  echo "$want" >"$deps/versions"
  say "built from: $(tr '\n' ' ' <"$deps/built-from")"
  say "libraries built in $((SECONDS - started)) s into $prefix"
}

step "building the libraries from Debian's sources"
if [ "$(cat "$deps/versions" 2>/dev/null)" = "$want" ]; then
  say "libraries up to date in $deps/prefix"
else
  build_deps
fi
[ "$only_deps" = 1 ] && exit 0

# ---- 3. the game, the zip and the installer
started=$SECONDS
say "building the game in $game"
werror=OFF
[ -n "${CI:-}" ] && werror=ON
step "configuring the game's Windows build in $game"
cmake -S "$root" -B "$game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$deps/prefix" \
  -DCMAKE_BUILD_TYPE=Release -DQUARVEL_WERROR="$werror" -DQUARVEL_COUNTED="$counted" >/dev/null
step "building the game for Windows in $game"
cmake --build "$game" -j"$jobs"
# Signed (when the maintainer's certificate is named: scripts/sign.sh) once
# linked, before it goes into the zip and the installer.
step "signing quarvel.exe"
bash "$root/scripts/sign.sh" authenticode "$game/quarvel.exe"
step "reading the commit's time"
. "$root/scripts/source-date.sh"
version="$(cat "$game/generated/version.txt")"
rm -f "$game"/Quarvel-*-win64.zip "$game"/Quarvel-*-setup.exe
step "packing the zip (scripts/zip.py)"
stage="$game/zip-stage"
rm -rf "$stage"
cmake --install "$game" --prefix "$stage" >/dev/null
python3 -B "$root/scripts/zip.py" "$game/Quarvel-$version-win64.zip" "$stage" --prefix "Quarvel-$version-win64"
rm -rf "$stage"
step "packing the installer (cpack -G NSIS)"
(cd "$game" && cpack -G NSIS >/dev/null)
step "signing the installer"
bash "$root/scripts/sign.sh" authenticode "$game/Quarvel-$version-setup.exe"
for f in "$game"/Quarvel-*-win64.zip "$game"/Quarvel-*-setup.exe; do
  [ -f "$f" ] || { echo "windows.sh: packing made no ${f##*/}" >&2; exit 1; }
  [ "$game" = "$out/game" ] && cp "$f" "$out/"
done
say "game, zip and installer built in $((SECONDS - started)) s"
ls -l "$game/quarvel.exe" "$game"/Quarvel-*-win64.zip "$game"/Quarvel-*-setup.exe | awk '{print "  " $5 "\t" $NF}'
