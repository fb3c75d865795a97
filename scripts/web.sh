#!/usr/bin/env bash
# Builds Quarvel for the browser into a static folder and serves it.
#   bash scripts/web.sh                 # build into build-web/site, serve on http://localhost:8000
#   bash scripts/web.sh build [OUTDIR]  # build only (into OUTDIR/site, default build-web)
# The folder OUTDIR/site is the whole game: put it on any static web server.
# CMake builds it (cmake/wasm32-wasi.cmake, cmake/web.cmake) from the same
# libraries as the desktop game, with Debian's clang and its WebAssembly C
# and C++ libraries; nothing is fetched while building.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-serve}"
out="$(realpath -m "${2:-$root/build-web}")"
port="${QUARVEL_WEB_PORT:-8000}"

packages=(cmake make g++ clang-16 lld-16 wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32
          python3)
. "$root/scripts/packages.sh"
install_missing "${packages[@]}"

cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake" >/dev/null
cmake --build "$out" -j"$(nproc)"
echo "Built $out/site"

[ "$mode" = build ] && exit 0
echo "Quarvel is served on http://localhost:$port/ (Ctrl+C stops it)"
cd "$out/site"
exec python3 -m http.server "$port" --bind 127.0.0.1
