#!/usr/bin/env bash
# Runs every test of what tools/build.sh built, each part a named step:
#   tools/run-tests.sh [extra ctest arguments, e.g. -R Harness]
# the rules' unit tests natively; the 64-bit build's tests under Wine on a
# virtual X display of their own (TESSARIN_USE_DISPLAY=1 uses $DISPLAY
# instead); where 32-bit programs run (tools/probe-32bit.sh, and 32-bit
# Wine), the group of the 32-bit release: the test programs marked RELEASE,
# built as 32-bit programs (preset x86-tests) against build/x86's own
# Tessarin.exe and tessarin-grab.exe, and a check that the release zip holds
# those very files; elsewhere that group is reported as skipped, loudly, with
# the reason. Then the display groups (tests labelled display-<group>), each
# on a display and Wine prefix of its own: depth16 on a 16-bit Xvfb, dpi144
# in a prefix at 144 DPI, two-monitors on Xorg's dummy driver with two
# outputs; a group whose environment cannot be had is reported as skipped,
# loudly. A full run (no ctest arguments) then fuzzes the pure rules with
# tools/fuzz.sh for TESSARIN_FUZZ_SECONDS (default 20, 0 skips) per target.
# The closing summary gives each part's time.
# A test that fails is run a second time; one that passes then is named as
# retried in the closing summary (tools/ctest_results.py reads ctest's JUnit
# reports). Fails when a test failed twice or a fuzz target found a fault.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

source tools/tree-lock.sh
tessarin_lock_tree_unless_held test
source tools/part-times.sh
source tools/x86-group.sh

status=0
# ctest's results, read from its JUnit reports: FIRST[:RERUN] per ctest run.
reports=()
ctest_args=("$@")
native_junit="$root/build/native/ctest-results.xml"
# Counts of the groups that gave no results, and of the fuzz run, added to
# the closing line.
group_failed=0
group_skipped=0
skipped_groups=()
fuzz_passed=0
fuzz_failed=0

# Runs ctest (its preset, which is also its build folder's name, a name for
# its files, then ctest's arguments), and once more the tests that failed:
# Wine now and then loses a process at start under load (no output at all).
# A real fault fails both runs; one that passed on its second run is named in
# the closing summary as retried. Returns 3 when ctest failed before any test
# failed.
ctest_twice() {
    local preset=$1 name=$2
    shift 2
    local junit="$root/build/$preset/ctest-results-$name.xml"
    local rerun="$root/build/$preset/ctest-rerun-results-$name.xml"
    rm -f "$junit" "$rerun"
    local rc=0
    ctest --preset "$preset" --output-junit "$junit" \
        --output-log "build/$preset/ctest-output-$name.log" "$@" || rc=$?
    ((rc == 0)) && return 0
    if [[ -f "$junit" ]] && grep -q '<failure' "$junit"; then
        echo "== second run of the tests that failed ($name)"
        ctest --preset "$preset" --rerun-failed --output-junit "$rerun" \
            --output-log "build/$preset/ctest-rerun-output-$name.log" "$@" || true
        return 0
    fi
    echo "test: ctest failed before any test failed (exit status $rc)" >&2
    return 3
}

# The reports of a ctest_twice run (its preset and name, and for a group of
# its own, the group's name in the summary), for the closing summary.
add_reports() {
    local junit="$root/build/$1/ctest-results-$2.xml"
    local rerun="$root/build/$1/ctest-rerun-results-$2.xml"
    local label="${3:+$3=}"
    [[ -f "$junit" ]] || return 1
    if [[ -f "$rerun" ]]; then reports+=("$label$junit:$rerun"); else reports+=("$label$junit"); fi
}

test_native_rules() {
    echo "== rules: unit tests without Wine"
    rm -f "$native_junit"
    ctest --test-dir build/native -j2 --output-junit "$native_junit" \
        --output-log build/native/ctest-output.log "${ctest_args[@]}" >/dev/null || true
    python3 tools/ctest_results.py "$native_junit" | sed "s/^/native /" || true
    part_done "native rules"
}

start_wine_environment() {
    echo "== tests (Wine)"
    source tools/wine-env.sh
    if [[ "${TESSARIN_USE_DISPLAY:-}" == 1 ]]; then
        tessarin_env_up --reuse-display
    else
        unset DISPLAY
        tessarin_env_up
    fi
    echo "test: display $DISPLAY, prefix $WINEPREFIX"
}

# A nearly full file system, where a save must fail without destroying the
# file it would have replaced (where mounting is allowed: root).
full_folder="$root/build/x64/full-disk"
mount_full_disk() {
    mkdir -p "$full_folder"
    if mountpoint -q "$full_folder" || mount -t tmpfs -o size=64k tmpfs "$full_folder" 2>/dev/null; then
        export TESSARIN_FULL_FOLDER="$full_folder"
    fi
}
unmount_full_disk() {
    if [[ -n "${TESSARIN_FULL_FOLDER:-}" ]]; then umount "$full_folder" 2>/dev/null || true; fi
}

# GUI tests hold the "desktop" resource lock, so they never overlap; other
# tests run beside them.
test_x64() {
    ctest_twice x64 main -j2 -LE '^display-' "${ctest_args[@]}" || status=1
    add_reports x64 main || status=1
    part_done "tests (x64)"
}

# In the same environment: what users download.
test_release_group() {
    local group="32-bit release" reason count rc=0
    reason="$(tessarin_x86_skip_reason)"
    if [[ -n "$reason" ]]; then
        echo "!!!!! group $group SKIPPED: $reason; the release build's" \
            "end-to-end tests did not run !!!!!" >&2
        skipped_groups+=("$group: $reason")
        return 0
    fi
    count="$(ctest --preset x86-tests -N "${ctest_args[@]}" 2>/dev/null |
        sed -nE 's/^Total Tests: ([0-9]+)$/\1/p')" || return 0
    ((${count:-0} > 0)) || return 0
    echo "== group $group: 32-bit test programs against build/x86's files"
    ctest_twice x86-tests release -j2 "${ctest_args[@]}" || rc=$?
    if ! add_reports x86-tests release "$group"; then
        echo "test: group $group gave no results; its $count tests count as failed" >&2
        group_failed=$((group_failed + count))
        status=1
    fi
    ((rc == 0)) || status=1
    part_done "tests ($group)"
}

# Runs the tests of one display group (and of the given ctest arguments) in
# a new environment of its own: $1 the group, $2... its environment settings.
run_display_group() {
    local group=$1 count
    shift
    count="$(ctest --preset x64 -N -L "^display-$group\$" "${ctest_args[@]}" 2>/dev/null |
        sed -nE 's/^Total Tests: ([0-9]+)$/\1/p')"
    ((${count:-0} > 0)) || return 0
    echo "== display group $group ($count tests)"
    rm -f "build/x64/ctest-output-$group.log"
    local rc=0
    # A subshell: its environment, and the trap that ends it, are its own.
    (
        unset DISPLAY TESSARIN_XVFB_PID TESSARIN_X_FILES TESSARIN_WINESERVER_STARTED \
            TESSARIN_KEEPALIVE_PID
        export "$@"
        tessarin_env_up || exit 3
        echo "test: display $DISPLAY, prefix $WINEPREFIX"
        ctest_twice x64 "$group" -j1 -L "^display-$group\$" "${ctest_args[@]}"
    ) || rc=$?
    part_done "display group $group"
    if add_reports x64 "$group"; then
        ((rc == 0)) || status=1
        return 0
    fi
    if ((rc == 3)) && [[ ! -f "build/x64/ctest-output-$group.log" ]]; then
        echo "!!!!! display group $group SKIPPED: its environment could not be set up" \
            "(see the wine-env lines above); $count tests did not run !!!!!" >&2
        group_skipped=$((group_skipped + count))
        return 0
    fi
    # No results at all: every test of the group counts as failed.
    group_failed=$((group_failed + count))
    status=1
}

test_display_groups() {
    local build_root="$root/build/x64"
    run_display_group depth16 TESSARIN_SCREEN=1280x800x16 WINEPREFIX="$build_root/wineprefix-depth16"
    run_display_group dpi144 WINEPREFIX="$build_root/wineprefix-dpi144" \
        TESSARIN_EXTRA_SETTINGS="$root/tools/wine-settings-dpi144.reg"
    run_display_group two-monitors TESSARIN_TWO_MONITORS=1 \
        WINEPREFIX="$build_root/wineprefix-two-monitors"
}

# The fuzz targets count as tests of their own in the closing line.
fuzz_rules() {
    local seconds="${TESSARIN_FUZZ_SECONDS:-20}" log=build/fuzz-output.log fuzz_status=0 counts
    ((${#ctest_args[@]} == 0 && seconds > 0)) || return 0
    echo "== fuzzing the pure rules, $seconds s per target"
    bash tools/fuzz.sh "$seconds" 2>&1 | tee "$log" || fuzz_status=$?
    counts="$(grep -E '^fuzz: [0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1 || true)"
    if [[ -n "$counts" ]]; then
        fuzz_passed="$(sed -E 's/^fuzz: ([0-9]+) passed.*/\1/' <<<"$counts")"
        fuzz_failed="$(sed -E 's/.* ([0-9]+) failed$/\1/' <<<"$counts")"
    elif ((fuzz_status != 0)); then
        fuzz_failed=1 # it stopped before running a target (install or build)
    fi
    ((fuzz_status != 0 && status == 0)) && status=1
    part_done "fuzzing"
}

# The closing summary: retried tests by name, then one plain line counted
# from ctest's JUnit reports (under Wine and native), the display groups that
# gave no results, and the fuzz run.
summarise() {
    local summary_options=() part group
    if [[ -n "${TESSARIN_PART_TIMES:-}" && -f "$TESSARIN_PART_TIMES" ]]; then
        while read -r part; do summary_options+=(--time "$part"); done <"$TESSARIN_PART_TIMES"
    fi
    for group in "${skipped_groups[@]}"; do summary_options+=(--skipped-group "$group"); done
    python3 tools/ctest_results.py "${reports[@]}" --native "$native_junit" \
        --extra-passed "$fuzz_passed" --extra-failed "$((fuzz_failed + group_failed))" \
        --extra-skipped "$group_skipped" "${summary_options[@]}" || status=1
}

test_native_rules
start_wine_environment
mount_full_disk
test_x64
test_release_group
unmount_full_disk
test_display_groups
fuzz_rules
summarise
exit "$status"
