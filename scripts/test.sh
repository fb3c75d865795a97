#!/usr/bin/env bash
# Builds Quarvel and its tests (installing what they need) and runs every
# test: unit and scenario tests, and end-to-end tests of the real game in a
# virtual X display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" tests
cd "$root/build"
ctest --output-on-failure "$@"
