#!/usr/bin/env bash
# Builds Quarvel and its tests (installing what they need) and runs every
# test: unit and scenario tests, end-to-end tests of the real game in a
# virtual X display, the browser's tests in Chromium, Firefox and WebKitGTK,
# and the Windows build's under Wine. Arguments go to ctest (e.g. -L unit).
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
step "setting up and building every test (scripts/setup.sh tests)"
bash "$root/scripts/setup.sh" tests

# Each test runs once, side by side with the others, and one failure fails
# the run (scripts/ctest.sh). The Windows build (minutes of compiling its
# libraries from Debian's sources the first time) is a test of its own that
# starts at once beside the rest; the Wine tests wait for it. A test that
# fails now and then has a cause: scripts/census.sh runs tests many times
# over and shows how often and how each fails (docs/testing.md).
phase "running the tests"
status=0
bash "$root/scripts/ctest.sh" "$@" || status=$?
phase "done: the tests ended with status $status"
exit $status
