#!/usr/bin/env bash
# Builds both presets and runs all tests:
#   tools/test.sh [extra ctest arguments, e.g. -R Harness]
# Installs what is missing (tools/deps.sh); builds the 32-bit release (x86)
# and checks that it imports nothing Windows XP lacks; builds the rules and
# runs their unit tests natively with the host compiler; builds the 64-bit
# build with the tests (x64) and runs them under Wine on a virtual X display
# of their own (TESSARIN_USE_DISPLAY=1 uses $DISPLAY instead). A full run
# (no ctest arguments) then fuzzes the pure rules with tools/fuzz.sh for
# TESSARIN_FUZZ_SECONDS (default 20, 0 skips) per target.
# Fails when a test failed or a fuzz target found a fault.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/deps.sh

source tools/tree-lock.sh
tessarin_lock_tree test

echo "== x86: 32-bit release for Windows XP and later"
cmake --preset x86 >/dev/null
cmake --build --preset x86
bash tools/check-xp-imports.sh build/x86/Tessarin.exe
bash tools/check-xp-imports.sh build/x86/tessarin-grab.exe

echo "== rules: built for this machine, unit tests without Wine"
# A Windows header in a rule fails this build.
native_junit="$root/build/native/ctest-results.xml"
rm -f "$native_junit"
cmake -S tests/native -B build/native -G Ninja >/dev/null
cmake --build build/native
ctest --test-dir build/native -j2 --output-junit "$native_junit" \
    --output-log build/native/ctest-output.log "$@" >/dev/null || true
python3 tools/ctest_results.py "$native_junit" | sed "s/^/native /" || true

echo "== x64: 64-bit build with the tests"
cmake --preset x64 >/dev/null
cmake --build --preset x64

echo "== tests (Wine)"
source tools/wine-env.sh
if [[ "${TESSARIN_USE_DISPLAY:-}" == 1 ]]; then
    tessarin_env_up --reuse-display
else
    unset DISPLAY
    tessarin_env_up
fi
echo "test: display $DISPLAY, prefix $WINEPREFIX"

log=build/x64/ctest-output.log
rerun_log=build/x64/ctest-rerun-output.log
# ctest's results are read from its JUnit reports, not from its log.
junit="$root/build/x64/ctest-results.xml"
rerun_junit="$root/build/x64/ctest-rerun-results.xml"
rm -f "$junit" "$rerun_junit"
status=0
# GUI tests hold the "desktop" resource lock, so they never overlap; other
# tests run beside them.
# A nearly full file system, where a save must fail without destroying the
# file it would have replaced (where mounting is allowed: root).
full_folder="$root/build/x64/full-disk"
mkdir -p "$full_folder"
if mountpoint -q "$full_folder" || mount -t tmpfs -o size=64k tmpfs "$full_folder" 2>/dev/null; then
    export TESSARIN_FULL_FOLDER="$full_folder"
fi
ctest_status=0
ctest --preset x64 -j2 --output-junit "$junit" --output-log "$log" "$@" || ctest_status=$?
# A test that failed gets one more run: Wine now and then loses a process at
# start under load (no output at all). A real fault fails both runs; one that
# passed on its second run is named in the closing summary as retried.
if ((ctest_status != 0)) && [[ -f "$junit" ]] && grep -q '<failure' "$junit"; then
    echo "== second run of the tests that failed"
    ctest --preset x64 -j2 --rerun-failed --output-junit "$rerun_junit" \
        --output-log "$rerun_log" "$@" || true
elif ((ctest_status != 0)); then
    echo "test: ctest failed before any test failed (exit status $ctest_status)" >&2
    status=1
fi
if [[ -n "${TESSARIN_FULL_FOLDER:-}" ]]; then umount "$full_folder" 2>/dev/null || true; fi

# The fuzz targets count as tests of their own in the closing line.
fuzz_passed=0
fuzz_failed=0
fuzz_seconds="${TESSARIN_FUZZ_SECONDS:-20}"
if (($# == 0 && fuzz_seconds > 0)); then
    echo "== fuzzing the pure rules, $fuzz_seconds s per target"
    fuzz_log=build/fuzz-output.log
    fuzz_status=0
    bash tools/fuzz.sh "$fuzz_seconds" 2>&1 | tee "$fuzz_log" || fuzz_status=$?
    counts="$(grep -E '^fuzz: [0-9]+ passed, [0-9]+ failed$' "$fuzz_log" | tail -n 1 || true)"
    if [[ -n "$counts" ]]; then
        fuzz_passed="$(sed -E 's/^fuzz: ([0-9]+) passed.*/\1/' <<<"$counts")"
        fuzz_failed="$(sed -E 's/.* ([0-9]+) failed$/\1/' <<<"$counts")"
    elif ((fuzz_status != 0)); then
        fuzz_failed=1 # it stopped before running a target (install or build)
    fi
    ((fuzz_status != 0 && status == 0)) && status=1
fi

# The closing summary: retried tests by name, then one plain line counted
# from ctest's JUnit reports (under Wine and native) and the fuzz run.
if [[ -f "$junit" ]]; then
    reports=("$junit")
    [[ -f "$rerun_junit" ]] && reports+=("$rerun_junit")
    python3 tools/ctest_results.py "${reports[@]}" --native "$native_junit" \
        --extra-passed "$fuzz_passed" --extra-failed "$fuzz_failed" || status=1
else
    echo "test: ctest wrote no results ($junit)" >&2
    status=1
fi
exit "$status"
