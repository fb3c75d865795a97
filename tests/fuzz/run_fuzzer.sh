#!/usr/bin/env bash
# Runs one decoder fuzzer for a while, seeded with the game's own files.
#   run_fuzzer.sh FUZZER SECONDS WORKDIR MAX_LEN SEED_FILE...
# No single allocation may pass 64 MB (the game's largest image needs 3 MB,
# its music 6 MB). The corpus grows in WORKDIR/corpus; a crash, leak, hang
# or runaway allocation is saved in WORKDIR as crash-*, leak-*, timeout-*
# or oom-*, and the script fails with libFuzzer's report.
set -euo pipefail
fuzzer="$1" seconds="$2" work="$3" max_len="$4"
shift 4
mkdir -p "$work/corpus" "$work/seeds"
cp -f "$@" "$work/seeds/"
exec "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$work/seeds"
