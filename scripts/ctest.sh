#!/usr/bin/env bash
# Runs the built tests (in build/) once each, as scripts/test.sh and
# scripts/census.sh do: side by side on every core, but for the tests marked
# to run alone (RUN_SERIAL: they measure time or change the machine) or to
# take turns over what they share (RESOURCE_LOCK: a Wine prefix). A test
# that fails fails the run: nothing is tried again. Arguments go to ctest
# (e.g. -L unit, -R '^web_', --output-junit FILE).
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
cd "$root/build"
step "running the tests"
exec ctest --output-on-failure -j"${QUARVEL_TEST_JOBS:-$(nproc)}" "$@"
