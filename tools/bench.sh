#!/usr/bin/env bash
# Builds the 64-bit build and runs the benchmarks under Wine, printing figures:
#   tools/bench.sh [runs]
# startup_bench: start-up to visible frame against a minimal dialog program.
# operations_bench: the program's operations in process (PlacePanel, grab,
# Copy's duplicate and clipboard hand-over, Save per format of a screenshot and
# of a busy 4K screen that hardly compresses) against plain references, Save
# against GDI+ writing the same picture straight to a file, as a Markdown
# table (see docs/performance.md).
# handover_bench: the picture's hand-over to tessarin-grab at 1080p and 4K,
# through its request section against the clipboard route (set, read back).
# They run on a virtual screen of TESSARIN_SCREEN (default 3840x2160x24, so a
# 4K grab has pixels to read) in a Wine prefix of their own
# (build/x64/bench-wineprefix), so that their windows and clipboard never meet
# a test run's.
# Then, against what a user would use instead, side by side on one virtual
# screen of 1920x1080 showing the desktop picture (tools/desktop-picture.sh),
# with Tessarin running: `tessarin-grab --output shot.png` from the command's
# start until the PNG is complete, against scrot, maim and ImageMagick's
# `import -window root -crop` writing a PNG of the same region; and Capture
# from the click until the frame shows the picture (bench/capture_bench.cpp)
# against the 200 ms wait plus one bare grab, and the same click behind 100
# posted grabs to the clipboard against the click alone. Medians and ratios
# (ours over theirs), with the load before and after.
# TESSARIN_BENCH=compare runs only that second part.
# Benchmarks are not tests: nothing here passes or fails on a time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-9}"

# The tools compared with, for this benchmark only; imagemagick (import)
# is in deps.sh's own list.
bash tools/deps.sh scrot maim
(
    source tools/tree-lock.sh
    tessarin_lock_tree bench
    cmake --preset x64 >/dev/null
    cmake --build --preset x64 --target Tessarin tessarin-grab minimal_dialog startup_bench \
        operations_bench capture_bench handover_bench keep_desktop_alive
)

export WINEPREFIX="${WINEPREFIX:-$root/build/x64/bench-wineprefix}"

own_operations() (
    export TESSARIN_SCREEN="${TESSARIN_SCREEN:-3840x2160x24}"
    source tools/wine-env.sh
    unset DISPLAY
    tessarin_env_up

    echo "load before: $(uptime)"
    tools/wine-run build/x64/bench/startup_bench.exe \
        "$(tessarin_windows_path "$root/build/x64/Tessarin.exe")" \
        "$(tessarin_windows_path "$root/build/x64/bench/minimal_dialog.exe")" "$runs"
    echo
    out="$root/build/x64/bench/out"
    mkdir -p "$out"
    tools/wine-run build/x64/bench/operations_bench.exe "$runs" "$(tessarin_windows_path "$out")"
    echo
    echo "| operation | size | ours, median ms | reference | reference, median ms | ratio |"
    echo "|---|---|---:|---|---:|---:|"
    tools/wine-run build/x64/bench/handover_bench.exe "$runs"
    echo "load after: $(uptime)"
)

# Microseconds that the command takes, its output thrown away; fails with it.
micros() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || return 1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median_ms() { sort -n | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

against_other_tools() (
    export TESSARIN_SCREEN=1920x1080x24
    source tools/wine-env.sh
    unset DISPLAY
    tessarin_env_up
    source tools/desktop-picture.sh
    local work="$root/build/x64/bench/compare" x=320 y=180 w=1280 h=720
    mkdir -p "$work"
    tessarin_draw_desktop_picture "$work/desktop.png"
    tessarin_show_desktop_picture "$work/desktop.png"

    tools/wine-run build/x64/Tessarin.exe >/dev/null 2>&1 &
    local program=$!
    trap 'tessarin_stop_program "$program"; tessarin_env_down' EXIT
    local grab=(tools/wine-run build/x64/tessarin-grab.exe)
    # Placed once, untimed; this also waits until the frame is up.
    local placed=
    for _ in $(seq 100); do
        if "${grab[@]}" --quiet --rect "$x,$y,$w,$h" >/dev/null 2>&1; then
            placed=1
            break
        fi
        sleep 0.2
    done
    [[ -n "$placed" ]] || { echo "bench: Tessarin did not come up" >&2; return 1; }

    local shot="$work/shot.png"
    declare -A names=(
        [tessarin]="tessarin-grab --output shot.png (Tessarin running)"
        [scrot]="scrot -a $x,$y,$w,$h shot.png"
        [maim]="maim -g ${w}x$h+$x+$y shot.png"
        [import]="import -window root -crop ${w}x$h+$x+$y shot.png"
        [start]="(context) a Wine process start: tessarin-grab --help"
    )
    declare -A commands=(
        [tessarin]="${grab[*]} --quiet --output $(tessarin_windows_path "$shot")"
        [scrot]="scrot -o -a $x,$y,$w,$h $shot"
        [maim]="maim -g ${w}x$h+$x+$y $shot"
        [import]="import -window root -crop ${w}x$h+$x+$y $shot"
        [start]="${grab[*]} --help"
    )
    local order=(tessarin scrot maim import start) tool i took
    declare -A times=()
    echo "load before: $(uptime)"
    for tool in "${order[@]}"; do micros ${commands[$tool]} >/dev/null || true; done # warm-up
    for ((i = 0; i < runs; i++)); do # alternated, so drift hits all alike
        for tool in "${order[@]}"; do
            rm -f "$shot"
            took="$(micros ${commands[$tool]})" || { echo "bench: $tool failed" >&2; return 1; }
            if [[ "$tool" != start ]]; then
                # Checked after the clock stopped: a whole PNG of the region.
                [[ "$(identify -format '%m %wx%h' "$shot" 2>/dev/null)" == "PNG ${w}x$h" ]] ||
                    { echo "bench: $tool wrote no whole ${w}x$h PNG" >&2; return 1; }
            fi
            times[$tool]+="$took "
        done
    done
    echo "load after: $(uptime)"
    echo
    echo "screen 1920x1080x24, region ${w}x$h at $x,$y, median of $runs runs each"
    echo
    echo "| command | median ms | tessarin-grab / this |"
    echo "|---|---:|---:|"
    local ours theirs
    ours="$(tr ' ' '\n' <<<"${times[tessarin]}" | grep . | median_ms)"
    for tool in "${order[@]}"; do
        theirs="$(tr ' ' '\n' <<<"${times[$tool]}" | grep . | median_ms)"
        echo "| ${names[$tool]} | $theirs | $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }') |"
    done
    echo
    echo "| operation | size | ours, median ms | reference | reference, median ms | ratio |"
    echo "|---|---|---:|---|---:|---:|"
    tools/wine-run build/x64/bench/capture_bench.exe "$runs"
    echo "load at the end: $(uptime)"
)

if [[ "${TESSARIN_BENCH:-}" != compare ]]; then
    own_operations
    echo
fi
against_other_tools
