#!/usr/bin/env bash
# Builds Quarvel (installing what it needs) and starts it.
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
step "setting up and building (scripts/setup.sh)"
bash "$root/scripts/setup.sh"
step "starting the game"
exec "$root/build/quarvel"
