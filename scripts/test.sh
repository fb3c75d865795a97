#!/usr/bin/env bash
# Builds Quarvel and its tests (installing what they need) and runs every
# test: unit and scenario tests, end-to-end tests of the real game in a
# virtual X display, the browser's tests in headless Chromium and the
# Windows build's under Wine. Arguments go to ctest (e.g. -L unit).
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
step "setting up and building every test (scripts/setup.sh tests)"
bash "$root/scripts/setup.sh" tests
cd "$root/build"

# The Windows tests need the game cross-built, and the first time its
# libraries too, from Debian's sources: minutes of compiling that the
# end-to-end tests, which mostly wait for frames, leave room for. For a run
# of every test it starts now, beside them, at the lowest priority (the
# tests that watch the game's pace and its close come first); the Windows
# tests' own build waits for it (windows.sh runs one at a time) and finds it
# done.
early=""
if [ $# -eq 0 ] && [[ "$(ctest -N -R '^windows_build$')" == *windows_build* ]]; then
  nice -n 19 bash "$root/scripts/windows.sh" --counted "$root/build/windows" >"$root/build/windows-early.log" 2>&1 &
  early=$!
  trap 'kill "$early" 2>/dev/null || true' EXIT
fi

phase "running the tests"
# Each test runs once, and one failure fails the run (scripts/ctest.sh). A
# test that fails now and then has a cause: scripts/census.sh runs tests
# many times over and shows how often and how each fails.
status=0
bash "$root/scripts/ctest.sh" "$@" || status=$?
if [ -n "$early" ] && ! wait "$early"; then
  echo "The early Windows build failed; its log: build/windows-early.log" >&2
fi
phase "done: the tests ended with status $status"
exit $status
