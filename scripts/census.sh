#!/usr/bin/env bash
# The flake census: runs chosen tests several times over, each run as
# scripts/test.sh runs them (once each, side by side where they may), and
# prints for every test how many runs it failed and the first line of each
# failure. Use it when a test has failed once: it tells a fault that shows
# one time in five from one that never shows again, and what it says when it
# shows. Each run's whole output is kept in build/census/run-K/.
#
#   bash scripts/census.sh [--runs N] [--busy [CORES]] [-- CTEST ARGS...]
#
#   --runs N        how many runs (default 3)
#   --busy [CORES]  keep CORES cores (default 1) busy with Debian's stress-ng
#                   beside the runs, as a loaded machine would
#   CTEST ARGS      which tests, as ctest takes them (default: every test):
#                   -L 'web|e2e', -R '^web_offline', -E webkit ...
#
# For example, the browser and end-to-end suites three times beside a busy core:
#   bash scripts/census.sh --runs 3 --busy -- -L 'web|e2e'
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
. "$root/scripts/packages.sh"

runs=3
busy=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="${2:?--runs takes a number}"; shift 2 ;;
    --busy)
      busy=1; shift
      if [[ "${1:-}" =~ ^[0-9]+$ ]]; then busy="$1"; shift; fi ;;
    --) shift; break ;;
    -h|--help) sed -n '2,/^root=/{/^root=/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) break ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "census.sh: --runs takes a whole number of runs, not '$runs'" >&2; exit 2; }

if [ "$busy" -gt 0 ]; then
  step "installing stress-ng (the busy cores)"
  install_missing stress-ng
fi
step "setting up and building every test (scripts/setup.sh tests)"
bash "$root/scripts/setup.sh" tests

out="$root/build/census"
rm -rf "$out"
mkdir -p "$out"
stress=""
stop_stress() { [ -z "$stress" ] || { kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true; }; }
trap stop_stress EXIT
if [ "$busy" -gt 0 ]; then
  step "starting $busy busy core(s)"
  stress-ng --cpu "$busy" --timeout 86400 --quiet &
  stress=$!
fi

cd "$root/build"
for ((k = 1; k <= runs; k++)); do
  step "run $k of $runs"
  echo "==== census: run $k of $runs: ctest $*"
  mkdir -p "$out/run-$k"
  t0=$SECONDS
  # A failing run is what the census counts: it does not stop it.
  bash "$root/scripts/ctest.sh" --output-junit "$out/run-$k/results.xml" "$@" >"$out/run-$k/ctest.log" 2>&1 || true
  echo "==== census: run $k took $((SECONDS - t0)) s; $(grep -E 'tests passed|tests failed' "$out/run-$k/ctest.log" | tail -1)"
done
stop_stress

step "counting the failures"
# The count ends with status 1 when any test failed in any run.
status=0
/usr/bin/python3 -B "$root/tests/census.py" "$out" | tee "$out/census.txt" || status=$?
exit $status
