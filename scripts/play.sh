#!/usr/bin/env bash
# Builds Quarvel (installing what it needs) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
exec "$root/build/quarvel"
