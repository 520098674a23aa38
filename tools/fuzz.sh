#!/usr/bin/env bash
# Fuzzes the rules that need no Windows headers: builds fuzz/ natively with
# clang's libFuzzer (ASan and UBSan on) in build/fuzz and runs each target for
# a bounded time over a copy of its committed corpus (fuzz/corpus/<target>):
#   tools/fuzz.sh [seconds-per-target] [--merge]
# --merge afterwards rewrites fuzz/corpus/<target> as its seeds (seed-*, the
# unit tests' table cases, see fuzz/make_seeds.py) plus the fewest inputs of
# the committed corpus and of this run that reach code the seeds do not.
# Prints one line per target and a closing count; exits 1 when a target found
# a crash, a sanitizer report or a broken property (the input that did it is
# kept under build/fuzz/run/<target>/findings/).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds=20
merge=
for argument in "$@"; do
    case "$argument" in
        --merge) merge=1 ;;
        *[!0-9]* | '') echo "usage: tools/fuzz.sh [seconds-per-target] [--merge]" >&2; exit 2 ;;
        *) seconds="$argument" ;;
    esac
done

# The targets, as fuzz/CMakeLists.txt builds them.
mapfile -t targets < <(grep -E '^[a-z_]+$' fuzz/targets.txt)

bash tools/deps.sh

# Two fuzz runs in this tree would rebuild and reuse each other's folders.
build=build/fuzz
mkdir -p "$build"
source tools/tree-lock.sh
tessarin_lock_file fuzz "$build/.lock" "fuzz run"

log="$build/build.log"
if ! { cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ &&
    cmake --build "$build"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: the build failed (full log: $log)" >&2
    exit 1
fi

# The value of "name: value" in libFuzzer's final statistics.
stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1; }

passed=0
failed=0
for target in "${targets[@]}"; do
    work="$build/run/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/findings"
    cp fuzz/corpus/"$target"/* "$work/corpus/"
    committed=$(find "$work/corpus" -type f | wc -l)
    rc=0
    # Bounded twice: libFuzzer's own clock, and a hard stop should it hang.
    (cd "$work" && timeout -k 10 $((seconds * 2 + 120)) "../../fuzz_$target" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix=findings/ corpus >fuzz.log 2>&1) || rc=$?

    runs=$(stat number_of_executed_units "$work/fuzz.log")
    speed=$(stat average_exec_per_sec "$work/fuzz.log")
    coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$work/fuzz.log" | tail -n 1 || true)
    found=$(find "$work/corpus" -type f | wc -l)
    if ((rc == 0)); then
        passed=$((passed + 1))
        echo "fuzz $target: ok, ${runs:-?} runs in ${seconds} s (${speed:-?}/s), ${coverage:-cov: ?}," \
            "corpus $committed -> $found"
        if [[ -n "$merge" ]]; then
            # By edges only (no hit counts), which keeps the corpus small.
            merged="$work/merged"
            mkdir -p "$merged"
            cp fuzz/corpus/"$target"/seed-* "$merged/"
            before=$(find "fuzz/corpus/$target" -type f | wc -l)
            "$build/fuzz_$target" -merge=1 -use_counters=0 "$merged" "fuzz/corpus/$target" \
                "$work/corpus" >"$work/merge.log" 2>&1
            rm -f fuzz/corpus/"$target"/*
            cp "$merged"/* "fuzz/corpus/$target/"
            echo "fuzz $target: merged, committed corpus $before ->" \
                "$(find "fuzz/corpus/$target" -type f | wc -l)"
        fi
    else
        failed=$((failed + 1))
        reason=$(grep -m 1 -E 'property broken|runtime error|ERROR: (AddressSanitizer|libFuzzer)' \
            "$work/fuzz.log" || echo "exit status $rc")
        input=$(find "$work/findings" -type f | head -n 1 || true)
        echo "fuzz $target: FAILED after ${runs:-?} runs: $reason"
        echo "fuzz $target: input ${input:-none saved}, log $work/fuzz.log"
    fi
done

echo "fuzz: $passed passed, $failed failed"
((failed == 0))
