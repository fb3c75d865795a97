"""The flake census's count (scripts/census.sh): reads each run's CTest
results (build/census/run-K/results.xml and ctest.log) and prints, for every
test that failed in any run, how many runs it failed and the first line of
each failure, then the tests that passed every run.

    /usr/bin/python3 -B tests/census.py build/census
"""

import collections
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET


def first_line(output, reason):
    """The line that says what went wrong: the harnesses' verdict, else
    GoogleTest's failing check, else the last line the test printed, else
    what CTest saw (a timeout, a crash)."""
    lines = [line.rstrip() for line in output.splitlines()]
    for line in lines:
        if line.startswith("FAILED:"):
            return line
    for i, line in enumerate(lines):
        if line.endswith(": Failure") and i + 1 < len(lines):
            return f"{line} {lines[i + 1].strip()}"
    shown = [line for line in lines if line.strip()]
    if reason and reason != "Failed":
        return f"({reason}) {shown[-1] if shown else ''}".rstrip()
    return shown[-1] if shown else f"({reason or 'failed'}, no output)"


def reasons(log_path):
    """CTest's word for each failed test of a run (Failed, Timeout,
    SEGFAULT...), from its summary."""
    found = {}
    if os.path.exists(log_path):
        with open(log_path, errors="replace") as log:
            for m in re.finditer(r"^\s*\d+ - (\S+) \(([^)]*)\)", log.read(), re.M):
                found[m.group(1)] = m.group(2)
    return found


def read_run(folder):
    """{test: (passed, first line of its failure)} for one run; a run whose
    results are missing (ctest itself failed) says so."""
    path = os.path.join(folder, "results.xml")
    if not os.path.exists(path):
        return None
    why = reasons(os.path.join(folder, "ctest.log"))
    results = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        name = case.get("name")
        status = case.get("status")
        if status == "notrun":
            continue
        out = case.findtext("system-out") or ""
        results[name] = (status == "run", None if status == "run" else first_line(out, why.get(name)))
    return results


def main(census):
    folders = sorted(glob.glob(os.path.join(census, "run-*")), key=lambda p: int(p.rsplit("-", 1)[1]))
    runs = [(os.path.basename(f), read_run(f)) for f in folders]
    broken = [name for name, r in runs if r is None]
    runs = [(name, r) for name, r in runs if r is not None]
    failures = collections.defaultdict(list)
    seen = collections.Counter()
    for name, results in runs:
        for test, (passed, line) in results.items():
            seen[test] += 1
            if not passed:
                failures[test].append((name, line))
    print(f"census: {len(runs)} run(s) of {len(seen)} test(s)")
    for name in broken:
        print(f"  {name}: no results (ctest did not finish: see its ctest.log)")
    if failures:
        print("failed at least once:")
        for test in sorted(failures, key=lambda t: (-len(failures[t]), t)):
            print(f"  {test}: failed {len(failures[test])} of {seen[test]}")
            for run, line in failures[test]:
                print(f"      {run}: {line}")
    clean = sorted(t for t in seen if t not in failures)
    print(f"passed every run: {len(clean)} test(s)" + (f": {' '.join(clean)}" if clean else ""))
    return 1 if failures or broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/census"))
