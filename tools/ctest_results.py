#!/usr/bin/env python3
"""Reads ctest's JUnit reports of a test run and prints its closing summary.

Usage: ctest_results.py RUN... [--native NATIVE.xml]
                        [--extra-passed N] [--extra-failed N] [--extra-skipped N]
                        [--skipped-group "NAME: REASON"]... [--time PART=SECONDS]...

Each RUN is [GROUP=]FIRST.xml[:RERUN.xml], one ctest run: FIRST.xml its report,
RERUN.xml the report of the second run of the tests that failed in it. A run
of a GROUP (the 32-bit release's, whose tests have the same names as the
64-bit ones) gets its own line of counts, and its tests are named
"[GROUP] <name>". A test
that failed first and passed on its second run is listed by name and counted
as retried (and as passed); one that failed both times, or that the second
run did not reach, counts as failed. NATIVE.xml is the report of the rules' unit tests built for
this machine (one run, no retry); its tests are named "native <name>".
--extra-passed, --extra-failed and --extra-skipped add results that are not
in a report (the fuzz targets, display groups that could not run) to the
closing line. --skipped-group names a group that could not run here, with
the reason; --time gives a part of the run its time, printed in that order.

The closing line is "tests: N passed, N failed[, N skipped]". Exits 1 when a
test failed, 0 otherwise.
"""

import argparse
import sys
import xml.etree.ElementTree as ElementTree


def outcomes(report_path):
    """Maps each test case of a JUnit report to passed, failed or skipped."""
    results = {}
    for case in ElementTree.parse(report_path).getroot().iter("testcase"):
        if case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            outcome = "skipped"
        elif case.find("failure") is not None or case.find("error") is not None:
            outcome = "failed"
        else:
            outcome = "passed"
        results[case.get("name")] = outcome
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("runs", nargs="+", metavar="RUN")
    parser.add_argument("--native")
    parser.add_argument("--extra-passed", type=int, default=0)
    parser.add_argument("--extra-failed", type=int, default=0)
    parser.add_argument("--extra-skipped", type=int, default=0)
    parser.add_argument("--skipped-group", action="append", default=[])
    parser.add_argument("--time", action="append", default=[], metavar="PART=SECONDS")
    arguments = parser.parse_args()

    first = {}
    retried = []
    failed = []
    reran = False
    group_lines = []
    for run in arguments.runs:
        group, _, paths = run.rpartition("=")
        first_path, _, rerun_path = paths.partition(":")
        run_first = outcomes(first_path)
        rerun = outcomes(rerun_path) if rerun_path else {}
        reran = reran or bool(rerun_path)
        counts = {"passed": 0, "failed": 0, "skipped": 0}
        for name, outcome in run_first.items():
            shown = f"[{group}] {name}" if group else name
            first[shown] = outcome
            if outcome == "failed":
                if rerun.get(name) == "passed":
                    retried.append(shown)
                    outcome = "passed"
                else:
                    failed.append(shown)
            counts[outcome] += 1
        if group:
            line = f"group {group}: {counts['passed']} passed, {counts['failed']} failed"
            if counts["skipped"]:
                line += f", {counts['skipped']} skipped"
            group_lines.append(line)
    if arguments.native:
        # Not retried: a native test that failed has failed.
        for name, outcome in outcomes(arguments.native).items():
            first["native " + name] = outcome
            if outcome == "failed":
                failed.append("native " + name)

    skipped = sum(1 for outcome in first.values() if outcome == "skipped")
    skipped += arguments.extra_skipped
    passed = sum(1 for outcome in first.values() if outcome == "passed") + len(retried)

    if retried:
        print(f"retried: {len(retried)} failed once and passed on their second run (flaky):")
        for name in sorted(retried):
            print(f"    {name}")
    if failed:
        print(f"failed: {len(failed)} failed{' twice' if reran else ''}:")
        for name in sorted(failed):
            print(f"    {name}")

    for line in group_lines:
        print(line)
    for group in arguments.skipped_group:
        print(f"group {group.replace(':', ' SKIPPED:', 1)}")
    if arguments.time:
        parts = [part.partition("=") for part in arguments.time]
        total = sum(int(seconds) for _, _, seconds in parts)
        print("times: " + ", ".join(f"{name} {int(seconds) // 60}:{int(seconds) % 60:02d}"
                                     for name, _, seconds in parts) +
              f"; total {total // 60}:{total % 60:02d}")
    line = (
        f"tests: {passed + arguments.extra_passed} passed, "
        f"{len(failed) + arguments.extra_failed} failed"
    )
    if skipped:
        line += f", {skipped} skipped"
    print(line)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
