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
# Recording: `tessarin-grab --record` of a changing 1280x720 region (text
# scrolling, a square moving; bench/record_bench.cpp) for 30 s at 10 fps:
# frames, missed, the largest gap, CPU time a frame, peak memory, file size;
# against ffmpeg's GIF of the same clip (x11grab of the same region at the
# same time, lossless, then palettegen/paletteuse) for size and mean error
# against that lossless clip, and against gifsicle -O3 run on our file.
# TESSARIN_BENCH=record runs only that part.
# Benchmarks are not tests: nothing here passes or fails on a time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-9}"

# The tools compared with, for this benchmark only; imagemagick (import)
# is in deps.sh's own list.
bash tools/deps.sh scrot maim ffmpeg gifsicle
(
    source tools/tree-lock.sh
    tessarin_lock_tree bench
    cmake --preset x64 >/dev/null
    cmake --build --preset x64 --target Tessarin tessarin-grab minimal_dialog startup_bench \
        operations_bench capture_bench record_bench handover_bench keep_desktop_alive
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

# The mean squared error of a GIF against the lossless clip, per channel
# level (0-255), at the best of a few starting offsets: the two recordings
# start a moment apart.
mean_error_against_truth() {
    local gif=$1 truth=$2 best= offset error
    for offset in 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 1.2 1.4 1.6 1.8 2.0; do
        error="$(ffmpeg -nostats -ss "$offset" -i "$truth" -i "$gif" -lavfi \
            "[0:v]fps=10,format=rgb24[t];[1:v]fps=10,format=rgb24[g];[g][t]psnr" -t 25 -f null - 2>&1 |
            sed -nE 's/.*PSNR .* average:([0-9.inf]+).*/\1/p' | tail -1)"
        [[ -z "$error" || "$error" == inf ]] && continue
        if [[ -z "$best" ]] || awk -v a="$error" -v b="$best" 'BEGIN { exit !(a > b) }'; then
            best=$error
        fi
    done
    echo "${best:-?}"
}

recording() (
    export TESSARIN_SCREEN=1920x1080x24
    source tools/wine-env.sh
    unset DISPLAY
    tessarin_env_up
    out="$root/build/x64/bench/record"
    rm -rf "$out"
    mkdir -p "$out"
    tools/wine-run build/x64/Tessarin.exe >/dev/null 2>&1 &
    sleep 5
    echo "load before: $(uptime)"
    tools/wine-run build/x64/bench/record_bench.exe \
        "$(tessarin_windows_path "$root/build/x64/tessarin-grab.exe")" \
        "$(tessarin_windows_path "$out/ours.gif")" 30 >"$out/figures.md" &
    local bench=$!
    sleep 2
    ffmpeg -nostats -loglevel error -f x11grab -framerate 10 -video_size 1280x720 \
        -i "$DISPLAY+0,0" -t 30 -c:v ffv1 "$out/truth.mkv"
    wait "$bench" || echo "record_bench: the recording failed" >&2
    ffmpeg -nostats -loglevel error -i "$out/truth.mkv" \
        -vf "split[a][b];[a]palettegen[p];[b][p]paletteuse" "$out/ffmpeg.gif"
    gifsicle -O3 "$out/ours.gif" -o "$out/ours-O3.gif"
    echo "load after: $(uptime)"
    echo
    cat "$out/figures.md"
    echo
    local ours ffmpeg_size o3
    ours=$(stat -c %s "$out/ours.gif")
    ffmpeg_size=$(stat -c %s "$out/ffmpeg.gif")
    o3=$(stat -c %s "$out/ours-O3.gif")
    echo "| file | size, KB | frames (ImageMagick) | PSNR against the lossless clip, dB |"
    echo "|---|---:|---:|---:|"
    echo "| ours | $((ours / 1024)) | $(identify "$out/ours.gif" | wc -l) | $(mean_error_against_truth "$out/ours.gif" "$out/truth.mkv") |"
    echo "| ffmpeg palettegen/paletteuse | $((ffmpeg_size / 1024)) | $(identify "$out/ffmpeg.gif" | wc -l) | $(mean_error_against_truth "$out/ffmpeg.gif" "$out/truth.mkv") |"
    echo "| ours after gifsicle -O3 | $((o3 / 1024)) | $(gifsicle --info "$out/ours-O3.gif" | grep -c '+ image') | saves $(awk -v a="$ours" -v b="$o3" 'BEGIN { printf "%.1f %%", (a - b) * 100 / a }') |"
)

case "${TESSARIN_BENCH:-}" in
    record) recording ;;
    compare) against_other_tools ;;
    *)
        own_operations
        echo
        against_other_tools
        echo
        recording
        ;;
esac
