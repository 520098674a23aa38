#!/usr/bin/env bash
# The X server part of tools/wine-env.sh, which sources it: a server of our
# own on the first free display from :99 on.
#   tessarin_start_xvfb            # Xvfb with one screen of TESSARIN_SCREEN
#                                  # (default 1280x1024x24)
#   tessarin_start_two_monitors    # Xorg's dummy driver with two monitors
#   tessarin_stop_x_server         # ends the one this shell started
# Each start exports DISPLAY and keeps the server's process in
# TESSARIN_XVFB_PID (whichever server it is) and the stem of its files in
# ${TMPDIR:-/tmp} in TESSARIN_X_FILES, for tessarin_stop_x_server.

_tessarin_display_taken() { [[ -e /tmp/.X$1-lock || -e /tmp/.X11-unix/X$1 ]]; }

# Starts an X server on the first free display and waits until it answers.
# $1 names it; $2 is a function that runs it (as its last step, through
# tessarin_exec_closed) on display number $3, its files named $4.<what>.
# A server that ended because another one took the display meanwhile is
# followed by a try on the next display.
_tessarin_start_x_server() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local name=$1 run=$2 n files pid i
    for ((n = 99; n < 160; n++)); do
        _tessarin_display_taken "$n" && continue
        files="${TMPDIR:-/tmp}/tessarin-${name,,}-$n"
        ("$run" "$n" "$files") </dev/null >"$files.log" 2>&1 &
        pid=$!
        for ((i = 0; i < 100; i++)); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                TESSARIN_XVFB_PID=$pid
                TESSARIN_X_FILES=$files
                return 0
            fi
            tessarin_pid_alive "$pid" || break
            sleep 0.1
        done
        if tessarin_pid_alive "$pid"; then
            _tessarin_log "$name :$n did not answer within 10 s:"
            tessarin_stop_program "$pid"
        else
            wait "$pid" 2>/dev/null
            if _tessarin_display_taken "$n"; then
                rm -f "$files".*
                continue
            fi
            _tessarin_log "$name did not start on :$n:"
        fi
        tail -n 10 "$files".*log >&2
        rm -f "$files".*
        return 1
    done
    _tessarin_log "no free X display number found"
    return 1
}

tessarin_start_xvfb() {
    _tessarin_start_x_server Xvfb _tessarin_run_xvfb
}

_tessarin_run_xvfb() {
    tessarin_exec_closed Xvfb ":$1" -screen 0 "${TESSARIN_SCREEN:-1280x1024x24}" \
        -nolisten tcp -noreset
}

# Xorg with two monitors (Xvfb has one RandR output only, and Xinerama makes
# Wine 8 crash): the dummy driver's second output, 1024x768, switched on left
# of the 1280x800 primary, so Wine sees a monitor at negative coordinates.
# The closing query makes the server probe its outputs again: without it
# Wine, which reads the server's current layout only, still finds one monitor.
tessarin_start_two_monitors() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    _tessarin_start_x_server Xorg _tessarin_run_xorg || return 1
    if ! { xrandr --newmode 1024x768_tessarin 65.00 1024 1048 1184 1344 768 771 777 806 \
        -hsync -vsync && xrandr --addmode DUMMY1 1024x768_tessarin &&
        xrandr --output DUMMY1 --mode 1024x768_tessarin --left-of DUMMY0 &&
        xrandr --query; } >>"$TESSARIN_X_FILES.log" 2>&1; then
        _tessarin_log "xrandr could not add the second monitor:"
        tail -n 5 "$TESSARIN_X_FILES.log" >&2
        return 1
    fi
}

_tessarin_run_xorg() {
    _tessarin_xorg_config >"$2.conf" &&
        tessarin_exec_closed Xorg ":$1" -noreset -nolisten tcp -config "$2.conf" \
            -logfile "$2.server.log"
}

# The dummy driver's configuration: one virtual screen wide enough for both
# monitors side by side, the first output at 1280x800.
_tessarin_xorg_config() {
    cat <<'CONFIG'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2304 800
        Modes "1280x800"
    EndSubSection
EndSection
CONFIG
}

# Safe to call more than once.
tessarin_stop_x_server() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    [[ -n "${TESSARIN_XVFB_PID:-}" ]] || return 0
    tessarin_stop_program "$TESSARIN_XVFB_PID"
    [[ -n "${TESSARIN_X_FILES:-}" ]] && rm -f "$TESSARIN_X_FILES".*
    unset TESSARIN_XVFB_PID TESSARIN_X_FILES
}
