#!/usr/bin/env bash
# The benchmark: builds the game, its counting build and the floor program in
# Release (build-bench/), then measures them side by side under a private
# Xvfb and prints one table (see tests/bench/bench.py and docs/performance.md).
#   bash scripts/bench.sh                      # 3 rounds of 8 s
#   bash scripts/bench.sh --rounds 5 --seconds 10 --scenes settled,pivot
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libvorbis-dev libgtest-dev
          libbenchmark-dev xvfb xdotool imagemagick x11-utils libx11-dev sox python3-numpy python3-pil)
. "$root/scripts/packages.sh"
install_missing "${packages[@]}"

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quarvel quarvel_counted quarvel_floor quarvel_bench >/dev/null
echo "Built in Release: $build"
echo "Command: bash scripts/bench.sh $*"
/usr/bin/python3 -B "$root/tests/bench/bench.py" \
  --game "$build/tests/bench/quarvel_counted" --floor "$build/tests/bench/quarvel_floor" \
  --logic "$build/tests/bench/quarvel_bench" "$@"
