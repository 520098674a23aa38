#!/usr/bin/env bash
# Builds the program and starts it under Wine:
#   tools/run.sh [program arguments, e.g. -K582]
# Installs what is missing (tools/deps.sh), configures and builds the x64
# preset, and runs build/x64/Tessarin.exe in the project's Wine prefix
# (build/x64/wineprefix). With no DISPLAY it starts a virtual one (Xvfb),
# shows the desktop picture of the README screenshots on it
# (tools/desktop-picture.sh), so the see-through frame shows that picture
# through it, and says how to look at it. Exits with the program's exit code.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/deps.sh

(
    # Held only while building: the program may run beside a test run.
    source tools/tree-lock.sh
    tessarin_lock_tree run
    cmake --preset x64 >/dev/null
    cmake --build --preset x64
)

source tools/wine-env.sh
virtual=
[[ -z "${DISPLAY:-}" ]] && virtual=1
tessarin_env_up --reuse-display

if [[ -n "$virtual" ]]; then
    source tools/desktop-picture.sh
    mkdir -p build/run
    if [[ ! -s build/run/desktop.png || tools/desktop-picture.sh -nt build/run/desktop.png ]]; then
        tessarin_draw_desktop_picture build/run/desktop.png
    fi
    tessarin_show_desktop_picture build/run/desktop.png
    cat <<EOF
run: no display was set, so Tessarin runs on a virtual X display, $DISPLAY
     (Xvfb, ${TESSARIN_SCREEN:-1280x1024x24}), which no screen shows. To look at it:
       DISPLAY=$DISPLAY import -window root /tmp/tessarin.png    (ImageMagick)
       xwd -root -display $DISPLAY -out /tmp/tessarin.xwd       (package x11-apps)
     xdotool can drive it (DISPLAY=$DISPLAY xdotool search --name Tessarin).
     Ctrl+C stops the program and the display.
EOF
fi

# In the background, so that Ctrl+C reaches this script's trap, which ends
# the program and then the display.
program_pid=
trap 'tessarin_stop_program "$program_pid"; tessarin_env_down' EXIT

tools/wine-run build/x64/Tessarin.exe "$@" &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=
exit "$status"
