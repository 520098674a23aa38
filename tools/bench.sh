#!/usr/bin/env bash
# Builds the 64-bit build and runs the benchmarks under Wine, printing figures:
#   tools/bench.sh [runs]
# startup_bench: start-up to visible frame against a minimal dialog program.
# operations_bench: the program's operations in process (PlacePanel, grab,
# Copy's duplicate and clipboard hand-over, Save per format) against plain
# references, as a Markdown table (see docs/performance.md).
# They run on a virtual screen of TESSARIN_SCREEN (default 3840x2160x24, so a
# 4K grab has pixels to read) in a Wine prefix of their own
# (build/x64/bench-wineprefix), so that their windows and clipboard never meet
# a test run's. Benchmarks are not tests: nothing here passes or fails on a time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-9}"

bash tools/deps.sh
(
    source tools/tree-lock.sh
    tessarin_lock_tree bench
    cmake --preset x64 >/dev/null
    cmake --build --preset x64 --target Tessarin minimal_dialog startup_bench operations_bench \
        keep_desktop_alive
)

windows_path() { echo "Z:${1//\//\\}"; }

export TESSARIN_SCREEN="${TESSARIN_SCREEN:-3840x2160x24}"
export WINEPREFIX="${WINEPREFIX:-$root/build/x64/bench-wineprefix}"
source tools/wine-env.sh
unset DISPLAY
tessarin_env_up

echo "load before: $(uptime)"
tools/wine-run build/x64/bench/startup_bench.exe \
    "$(windows_path "$root/build/x64/Tessarin.exe")" \
    "$(windows_path "$root/build/x64/bench/minimal_dialog.exe")" "$runs"
echo
out="$root/build/x64/bench/out"
mkdir -p "$out"
tools/wine-run build/x64/bench/operations_bench.exe "$runs" "$(windows_path "$out")"
echo "load after: $(uptime)"
