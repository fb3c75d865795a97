#!/usr/bin/env bash
# The benchmark: builds the game, its counting build and the floor program in
# Release (build-bench/), then measures them side by side under a private
# Xvfb and prints one table (see tests/bench/bench.py and docs/performance.md).
#   bash scripts/bench.sh                      # 3 rounds of 8 s
#   bash scripts/bench.sh --rounds 5 --seconds 10 --scenes settled,pivot
#   bash scripts/bench.sh web [--rounds 3 --seconds 8]   # the browser build (tests/bench/bench_web.py)
#   bash scripts/bench.sh web --before OLD/site          # and an older build's site in the same rounds
#   bash scripts/bench.sh windows [--rounds 3 --seconds 8]  # the Windows build's pace under Wine (tests/bench/bench_wine.py)
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
. "$root/scripts/packages.sh"

if [ "${1:-}" = "web" ]; then
  shift
  # The browser build against its floor pages in headless Chromium, and an
  # audit on a simulated phone (Lighthouse, from npm at the version of
  # tests/web/audit/package-lock.json, as the page's audit test; it uses the
  # system's Chromium).
  step "choosing the browser module's toolchain for Debian $(debian_release)"
  wasm="$(wasm_packages)"
  packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libvorbis-dev libx11-dev
            $wasm chromium nodejs python3-numpy python3-pil)
  command -v npm >/dev/null || packages+=(npm)
  step "installing Debian packages"
  install_missing "${packages[@]}"
  step "building the browser benchmark in Release"
  build="$root/build-bench"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target quarvel_web quarvel_web_driver quarvel_web_audit_tool \
    quarvel_bench_frame layout_json >/dev/null
  echo "Built in Release: $build/web/site"
  echo "Command: bash scripts/bench.sh web $*"
  step "measuring"
  exec /usr/bin/python3 -B "$root/tests/bench/bench_web.py" --site "$build/web/site" \
    --node-modules "$build/web-node/node_modules" --frame "$build/tests/bench/frame.json" \
    --generated "$build/generated" --lighthouse "$build/web-audit-node/node_modules" "$@"
fi

if [ "${1:-}" = "windows" ]; then
  shift
  # The Windows build and its counting build, as the tests run them, under
  # Wine in a private Xvfb with openbox.
  step "installing Debian packages"
  install_missing cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libvorbis-dev libx11-dev \
    wine openbox xvfb xdotool imagemagick x11-utils python3-numpy python3-pil
  build="$root/build-bench"
  step "building the layout table and the Windows counting build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target layout_json send_close >/dev/null
  bash "$root/scripts/windows.sh" --counted "$build/windows"
  echo "Command: bash scripts/bench.sh windows $*"
  step "measuring"
  exec /usr/bin/python3 -B "$root/tests/bench/bench_wine.py" --exe "$build/windows/quarvel_counted.exe" \
    --generated "$build/generated" --prefix "$build/wineprefix" --send-close "$build/tests/e2e/send_close" \
    --out "$build/wine-bench" "$@"
fi

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libvorbis-dev libgtest-dev
          libbenchmark-dev xvfb xdotool imagemagick x11-utils libx11-dev sox python3-numpy python3-pil)
step "installing Debian packages"
install_missing "${packages[@]}"
step "building the benchmark in Release"

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
# (layout_json: the screens' places, where bench.py points the mouse;
# send_close: the close request it times)
cmake --build "$build" -j"$(nproc)" --target quarvel quarvel_counted quarvel_floor quarvel_bench send_close layout_json >/dev/null
echo "Built in Release: $build"
echo "Command: bash scripts/bench.sh $*"
step "measuring"
/usr/bin/python3 -B "$root/tests/bench/bench.py" \
  --game "$build/tests/bench/quarvel_counted" --floor "$build/tests/bench/quarvel_floor" \
  --logic "$build/tests/bench/quarvel_bench" --send-close "$build/tests/e2e/send_close" "$@"
