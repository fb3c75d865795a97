#!/usr/bin/env bash
# Installs what building Quarvel needs on Debian (and, with "tests", what its
# tests need), then configures and builds it in build/.
#   bash scripts/setup.sh          # the game
#   bash scripts/setup.sh tests    # the game and every test
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libvorbis-dev libgtest-dev)
if [ "${1:-}" = "tests" ]; then
  # The end-to-end tests run the real game in a virtual X display.
  packages+=(xvfb xdotool imagemagick x11-utils libx11-dev sox libsox-fmt-base python3-numpy python3-pil libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$root/build" -DQUARVEL_WERROR="$werror" -DQUARVEL_TESTS="$([ "${1:-}" = tests ] && echo ON || echo OFF)"
cmake --build "$root/build" -j"$(nproc)"
