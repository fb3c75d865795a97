#!/usr/bin/env bash
# Builds Quarvel for the browser into a static folder and serves it.
#   bash scripts/web.sh                 # build into build-web/site, serve on http://localhost:8000
#   bash scripts/web.sh build [OUTDIR]  # build only (into OUTDIR/site, default build-web)
# The folder OUTDIR/site is the whole game: put it on any static web server.
# The compiler is Debian's clang with its WebAssembly C and C++ libraries;
# nothing is fetched while building.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-serve}"
out="$(realpath -m "${2:-$root/build-web}")"
port="${QUARVEL_WEB_PORT:-8000}"

packages=(clang-16 lld-16 wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32 g++ python3 cmake)
. "$root/scripts/packages.sh"
install_missing "${packages[@]}"

assets="$root/assets"
gen="$out/generated"
obj="$out/obj"
site="$out/site"
mkdir -p "$gen" "$obj" "$site"

# newer TARGET SOURCE...: true when TARGET is missing or older than a source.
newer() {
  local target="$1"; shift
  [ -e "$target" ] || return 0
  local s
  for s in "$@"; do [ "$s" -nt "$target" ] && return 0; done
  return 1
}

# The build-time generators run on this machine, as in the desktop build.
host_cxx="${CXX:-g++}"
for tool in make_catalogue embed_assets; do
  if newer "$out/$tool" "$root/tools/$tool.cpp"; then
    "$host_cxx" -std=c++20 -O2 -o "$out/$tool" "$root/tools/$tool.cpp"
  fi
done
if newer "$gen/catalogue.cpp" "$assets/catalogue.txt" "$out/make_catalogue"; then
  "$out/make_catalogue" "$assets/catalogue.txt" "$gen/catalogue.cpp"
fi
mapfile -t asset_files < <(find "$assets/images" "$assets/sounds" -type f \( -name '*.png' -o -name '*.wav' -o -name '*.ogg' \))
if newer "$gen/embedded_assets.cpp" "$assets/manifest.tsv" "${asset_files[@]}" "$out/embed_assets"; then
  echo "Embedding images and sounds"
  "$out/embed_assets" "$assets/manifest.tsv" "$assets" "$assets/images/icon.png" "$gen/embedded_assets.cpp"
fi

# The game's own code, unchanged, and the browser layer.
sources=(
  src/puzzle/board.cpp src/puzzle/rotation.cpp src/puzzle/shuffle.cpp src/puzzle/solve.cpp
  src/play/pivot.cpp src/play/move_animation.cpp src/play/control_bar.cpp
  src/play/celebration.cpp src/play/sound.cpp
  src/shell/game.cpp src/shell/frame.cpp
  src/platform/web/mm_web.cpp
)
wasm_cxx=(clang++-16 --target=wasm32-wasi -O2 -std=c++20 -fno-exceptions -fno-rtti
          -isystem /usr/lib/llvm-16/include/wasm32-wasi/c++/v1 -I"$root/src"
          -Wall -Wextra -Wshadow -Wno-unused-parameter)
objects=()
compile() {  # compile SOURCE OBJECT [flags...]
  local src="$1" o="$2"; shift 2
  # Headers count too: any header of src/ newer than the object rebuilds it.
  if newer "$o" "$src" $(find "$root/src" -name '*.h'); then
    echo "Compiling ${src#$root/}"
    "${wasm_cxx[@]}" "$@" -c "$src" -o "$o"
  fi
  objects+=("$o")
}
for s in "${sources[@]}"; do
  compile "$root/$s" "$obj/$(echo "$s" | tr / _).o"
done
compile "$gen/catalogue.cpp" "$obj/catalogue.o"
compile "$gen/embedded_assets.cpp" "$obj/embedded_assets.o" -w

if newer "$site/quarvel.wasm" "${objects[@]}"; then
  echo "Linking quarvel.wasm"
  clang++-16 --target=wasm32-wasi -O2 -mexec-model=reactor -fno-exceptions \
    -L/usr/lib/llvm-16/lib/wasm32-wasi -Wl,--strip-all \
    -o "$site/quarvel.wasm" "${objects[@]}"
fi
# The page around the module, its icons, and the service worker that keeps
# every file of this build for offline play (written last: it hashes the rest).
web="$root/src/platform/web"
cp "$web/index.html" "$web/page.js" "$web/host.js" "$web/manifest.webmanifest" "$site/"
cp "$assets/images/icon.png" "$site/favicon.png"
mkdir -p "$site/icons"
cp "$assets"/icons/web/*.png "$site/icons/"
cmake -DSITE="$site" -DTEMPLATE="$web/sw.js" -P "$root/cmake/web_site.cmake" >/dev/null
echo "Built $site"

[ "$mode" = build ] && exit 0
echo "Quarvel is served on http://localhost:$port/ (Ctrl+C stops it)"
cd "$site"
exec python3 -m http.server "$port" --bind 127.0.0.1
