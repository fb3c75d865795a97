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

packages=(clang-16 lld-16 wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32 g++ python3)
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
for tool in make_catalogue embed_assets make_asset_ids; do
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

if newer "$gen/asset_ids.h" "$assets/manifest.tsv" "$out/make_asset_ids"; then
  "$out/make_asset_ids" "$assets/manifest.tsv" "$gen/asset_ids.h"
fi
version="$(sed -n 's/^project(quarvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
printf '#pragma once\n#define QUARVEL_VERSION "%s"\n' "$version" > "$gen/version.h.new"
cmp -s "$gen/version.h.new" "$gen/version.h" || mv "$gen/version.h.new" "$gen/version.h"

# The game's own code, unchanged, and the browser layer.
sources=(
  src/puzzle/board.cpp src/puzzle/rotation.cpp src/puzzle/shuffle.cpp src/puzzle/solve.cpp
  src/play/pivot.cpp src/play/move_animation.cpp src/play/control_bar.cpp
  src/play/celebration.cpp src/play/sound.cpp src/play/board_view.cpp
  src/shell/game.cpp src/shell/frame.cpp src/shell/layout.cpp
  src/platform/web/mm_web.cpp
)
wasm_cxx=(clang++-16 --target=wasm32-wasi -O2 -std=c++20 -fno-exceptions -fno-rtti
          -isystem /usr/lib/llvm-16/include/wasm32-wasi/c++/v1 -I"$root/src" -I"$gen"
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
cp "$root/src/platform/web/index.html" "$root/src/platform/web/host.js" "$site/"
cp "$assets/images/icon.png" "$site/favicon.png"
echo "Built $site"

[ "$mode" = build ] && exit 0
echo "Quarvel is served on http://localhost:$port/ (Ctrl+C stops it)"
cd "$site"
exec python3 -m http.server "$port" --bind 127.0.0.1
