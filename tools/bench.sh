#!/usr/bin/env bash
# Builds the 64-bit build and runs the benchmarks under Wine, printing figures:
#   tools/bench.sh [runs]
# Benchmarks are not tests: nothing here passes or fails on a time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-9}"

bash tools/deps.sh
cmake --preset x64 >/dev/null
cmake --build --preset x64 --target Tessarin minimal_dialog startup_bench

windows_path() { echo "Z:${1//\//\\}"; }

source tools/wine-env.sh
unset DISPLAY
tessarin_env_up
tools/wine-run build/x64/bench/startup_bench.exe \
    "$(windows_path "$root/build/x64/Tessarin.exe")" \
    "$(windows_path "$root/build/x64/bench/minimal_dialog.exe")" "$runs"
