#!/usr/bin/env bash
# Takes the README's pictures of the real program under Wine on a virtual
# display and writes them to docs/screenshots/ (PNG):
#   tools/screenshots.sh
#   see-through.png  the frame over a desktop picture, which shows through it
#   capture.png      a held capture, the frame moved away after it
#   tooltip.png      the tooltip of the Capture button
#   about.png        the About box
# Installs what is missing (tools/deps.sh), builds the x64 Tessarin.exe and a
# small driver (tools/screenshot_driver.cpp), shows the desktop picture of
# tools/desktop-picture.sh on the X root window, then drives the program by
# window messages and the mouse (xdotool). Each picture is cropped to the
# program's windows with a margin. Safe to run again: it overwrites the
# pictures; the same program draws the same bytes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
out="$root/docs/screenshots"
work="$root/build/screenshots"
margin=28

bash tools/deps.sh
mkdir -p build "$work" "$out"
(
    # Waits for another build or test run in this tree to finish first.
    source tools/tree-lock.sh
    tessarin_lock_tree screenshots
    cmake --preset x64 >/dev/null
    cmake --build --preset x64 --target Tessarin
)
driver_exe="$work/screenshot_driver.exe"
if [[ ! -f "$driver_exe" || tools/screenshot_driver.cpp -nt "$driver_exe" ]]; then
    x86_64-w64-mingw32-g++-win32 -std=c++17 -O2 -Wall -Wextra -municode -static \
        -DUNICODE -D_UNICODE -I. -o "$driver_exe" tools/screenshot_driver.cpp -luser32
fi

# A prefix of its own, so test runs in this tree (which use the clipboard and
# the screen of theirs) and the pictures do not meet.
export WINEPREFIX="$work/wineprefix"
export TESSARIN_SCREEN=1280x1024x24
source tools/wine-env.sh
unset DISPLAY
tessarin_env_up
echo "screenshots: display $DISPLAY"

# The desktop picture (tools/desktop-picture.sh), on the X root window.
source tools/desktop-picture.sh
desktop="$work/desktop.png"
tessarin_draw_desktop_picture "$desktop"
tessarin_show_desktop_picture "$desktop"

drive() { tools/wine-run "$driver_exe" "$@" | tr -d '\r'; }

program_pid=
trap 'tessarin_stop_program "$program_pid" drive close; tessarin_env_down' EXIT

tools/wine-run build/x64/Tessarin.exe >/dev/null 2>&1 &
program_pid=$!

# Saves the screen, cropped to the program's windows and a margin.
shoot() {
    local name=$1 bounds left top right bottom
    bounds="$(drive bounds)"
    read -r left top right bottom <<<"$bounds"
    left=$((left - margin > 0 ? left - margin : 0))
    top=$((top - margin > 0 ? top - margin : 0))
    right=$((right + margin < 1280 ? right + margin : 1280))
    bottom=$((bottom + margin < 1024 ? bottom + margin : 1024))
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -strip -define png:exclude-chunks=date,time "$out/$name"
    echo "screenshots: $out/$name ($((right - left))x$((bottom - top)))"
}

xdotool mousemove 1270 1010
drive place 560 330 420 300
shoot see-through.png

# Capture over the sun, then move the frame down over the hills: it carries
# the held picture along.
drive click 1002 # Capture
drive place 170 560 420 300
shoot capture.png
drive click 1003 # Clear
drive place 560 330 420 300

# The panel is active since Capture showed it last; the tooltip shows once
# the mouse rests on the button.
centre="$(drive button-centre 1002)"
read -r x y <<<"$centre"
xdotool mousemove "$((x - 3))" "$y"
sleep 0.2
xdotool mousemove "$x" "$y"
drive wait-tooltip
sleep 1
shoot tooltip.png
xdotool mousemove 1270 1010
sleep 0.5

drive about
shoot about.png
drive close-about
