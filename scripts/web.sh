#!/usr/bin/env bash
# Builds Quarvel for the browser into a static folder and serves it.
#   bash scripts/web.sh                 # build into build-web/site, serve on http://localhost:8000
#   bash scripts/web.sh build [OUTDIR]  # build only (into OUTDIR/site, default build-web)
# The folder OUTDIR/site is the whole game: put it on any static web server.
# CMake builds it (cmake/wasm32-wasi.cmake, cmake/web.cmake) from the same
# libraries as the desktop game, with the Debian release's own clang
# (cmake/wasm-llvm.txt) and its WebAssembly C and C++ libraries; nothing is
# fetched while building.
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
. "$root/scripts/packages.sh"
mode="${1:-serve}"
out="$(realpath -m "${2:-$root/build-web}")"
port="${QUARVEL_WEB_PORT:-8000}"

step "choosing the browser module's toolchain for Debian $(debian_release)"
wasm="$(wasm_packages)"
step "installing Debian packages"
install_missing cmake make g++ python3 $wasm

step "configuring the browser build in $out"
cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake" >/dev/null
step "building the browser module and the site in $out"
cmake --build "$out" -j"$(nproc)"
echo "Built $out/site"

[ "$mode" = build ] && exit 0
echo "Quarvel is served on http://localhost:$port/ (Ctrl+C stops it)"
step "serving $out/site"
cd "$out/site"
exec python3 -m http.server "$port" --bind 127.0.0.1
