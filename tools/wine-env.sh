#!/usr/bin/env bash
# The environment Windows programs run in here: an X display, the project's
# Wine prefix with its settings, and one persistent wineserver.
#
# Two ways to use it:
#   source tools/wine-env.sh
#   tessarin_env_up [--reuse-display]   # exports DISPLAY and WINEPREFIX and
#                                       # sets a trap that cleans up on exit
#   ...                                 # tools/wine-run <program.exe>, ctest
#
#   tools/wine-env.sh [--reuse-display] <command...>
#                                       # runs one command inside, then cleans up
#
# --reuse-display uses $DISPLAY when it is set instead of starting Xvfb.
# Environment knobs: WINEPREFIX (default build/x64/wineprefix),
# TESSARIN_SCREEN (Xvfb screen, default 1280x1024x24),
# TESSARIN_TWO_MONITORS=1 (Xorg with the dummy driver and two RandR outputs
# instead of Xvfb: a 1280x800 primary with a 1024x768 monitor on its left),
# TESSARIN_EXTRA_SETTINGS (a second .reg file applied after wine-settings.reg,
# e.g. tools/wine-settings-dpi144.reg).
#
# The functions check every step themselves, so they work the same whether
# or not the caller runs with set -euo pipefail.
#
# Cleanup stops only what this shell started: its Xvfb, and the wineserver if
# none was running for the prefix before.

_tessarin_tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
_tessarin_root="$(cd "$_tessarin_tools/.." && pwd)"
_tessarin_wineserver=/usr/lib/wine/wineserver64

_tessarin_log() { echo "wine-env: $*" >&2; }

# Runs "$@" with every descriptor above 2 closed. Long-lived helpers (Xvfb,
# wineserver) must not hold a pipe of whoever started us (ctest, CI), or that
# caller waits for them forever.
_tessarin_exec_closed() {
    local fd
    for fd in /proc/$BASHPID/fd/*; do
        fd="${fd##*/}"
        [[ "$fd" =~ ^[0-9]+$ ]] && ((fd > 2)) && eval "exec $fd>&-"
    done
    exec "$@"
}

# Waits up to $1 seconds (in 0.1 s steps) for the command "${@:2}" to succeed.
_tessarin_wait_for() {
    local steps=$(($1 * 10)) i
    shift
    for ((i = 0; i < steps; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# True while process $1 runs (a zombie does not count).
_tessarin_pid_alive() {
    local stat
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    stat="${stat##*) }"
    [[ "${stat%% *}" != Z ]]
}

# (1) One Xvfb on the first free display from :99 on; exports DISPLAY.
tessarin_start_xvfb() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local screen="${TESSARIN_SCREEN:-1280x1024x24}" n pid log
    for ((n = 99; n < 160; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        log="${TMPDIR:-/tmp}/tessarin-xvfb-$n.log"
        (_tessarin_exec_closed Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset) \
            </dev/null >"$log" 2>&1 &
        pid=$!
        # Ready when it answers; if it died (display taken meanwhile), try the next.
        local i
        for ((i = 0; i < 100; i++)); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                TESSARIN_XVFB_PID=$pid
                TESSARIN_XVFB_LOG=$log
                return 0
            fi
            _tessarin_pid_alive "$pid" || break
            sleep 0.1
        done
        if _tessarin_pid_alive "$pid"; then
            kill "$pid" 2>/dev/null
            _tessarin_log "Xvfb :$n did not answer within 10 s:"
            cat "$log" >&2
            rm -f "$log"
            return 1
        fi
        wait "$pid" 2>/dev/null
        rm -f "$log"
    done
    _tessarin_log "no free X display number found"
    return 1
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

# (1b) Xorg with two monitors (Xvfb has one RandR output only, and Xinerama
# makes Wine 8 crash): the dummy driver's second output, 1024x768, switched
# on left of the primary, so Wine sees a monitor at negative coordinates. The
# closing query makes the server probe its outputs again: without it Wine,
# which reads the server's current layout only, still finds one monitor.
# Exports DISPLAY like tessarin_start_xvfb.
tessarin_start_two_monitors() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local n pid log config i
    for ((n = 99; n < 160; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        log="${TMPDIR:-/tmp}/tessarin-xorg-$n.log"
        config="${TMPDIR:-/tmp}/tessarin-xorg-$n.conf"
        _tessarin_xorg_config >"$config"
        (_tessarin_exec_closed Xorg ":$n" -noreset -nolisten tcp -config "$config" \
            -logfile "$log.server") </dev/null >"$log" 2>&1 &
        pid=$!
        for ((i = 0; i < 100; i++)); do
            xdpyinfo -display ":$n" >/dev/null 2>&1 && break
            _tessarin_pid_alive "$pid" || break
            sleep 0.1
        done
        if ! _tessarin_pid_alive "$pid" || ! xdpyinfo -display ":$n" >/dev/null 2>&1; then
            _tessarin_log "Xorg with the dummy driver did not start on :$n:"
            tail -n 5 "$log" "$log.server" >&2 2>/dev/null
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            rm -f "$log" "$log.server" "$config"
            return 1
        fi
        export DISPLAY=":$n"
        TESSARIN_XVFB_PID=$pid # the X server we started, whichever it is
        TESSARIN_XVFB_LOG=$log
        TESSARIN_XORG_FILES="$log.server $config"
        if ! { xrandr --newmode 1024x768_tessarin 65.00 1024 1048 1184 1344 768 771 777 806 \
            -hsync -vsync && xrandr --addmode DUMMY1 1024x768_tessarin &&
            xrandr --output DUMMY1 --mode 1024x768_tessarin --left-of DUMMY0 &&
            xrandr --query; } >>"$log" 2>&1; then
            _tessarin_log "xrandr could not add the second monitor:"
            tail -n 5 "$log" >&2
            return 1
        fi
        return 0
    done
    _tessarin_log "no free X display number found"
    return 1
}

# The Windows form of a Linux path: Wine maps / to drive Z:.
_tessarin_winpath() { local p="${1//\//\\}"; echo "Z:$p"; }

_tessarin_wine() {
    # Bounded: a hang fails instead of stalling the caller.
    local limit=$1
    shift
    timeout -k 5 "$limit" bash "$_tessarin_tools/wine-run" "$@" </dev/null
}

# (2) + (3) The prefix, created when missing, with one persistent wineserver
# (so each program starts fast), and the settings of wine-settings.reg,
# re-applied only when that file changed (a stamp in the prefix keeps the hash
# of what was applied).
tessarin_prepare_wine() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local default_prefix="$_tessarin_root/build/x64/wineprefix"
    export WINEPREFIX="${WINEPREFIX:-$default_prefix}"
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Two runs in the same tree must not create or update the prefix at once.
    local lockfd rc=0
    exec {lockfd}>"$WINEPREFIX.lock"
    if flock -w 300 "$lockfd"; then
        _tessarin_create_prefix "$_tessarin_root/build/" &&
            _tessarin_complete_wow64 &&
            _tessarin_link_wine_fonts &&
            _tessarin_install_standins &&
            tessarin_start_wineserver &&
            _tessarin_apply_settings || rc=1
    else
        _tessarin_log "another run has held $WINEPREFIX.lock for over 300 s"
        rc=1
    fi
    exec {lockfd}>&-
    return $rc
}

# $1: the build tree; a prefix inside it is ours.
_tessarin_create_prefix() {
    local build_tree=$1 marker="$WINEPREFIX/.tessarin-prefix"
    [[ -f "$marker" && -f "$WINEPREFIX/system.reg" ]] && return 0
    if [[ ! -f "$WINEPREFIX/system.reg" && -e "$WINEPREFIX" &&
        "$WINEPREFIX" == "$build_tree"* ]]; then
        # Our own prefix, left half-made by an interrupted run: start over.
        timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
        rm -rf "$WINEPREFIX"
    fi
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        _tessarin_log "creating the Wine prefix $WINEPREFIX (about 10 s)"
        local t0=$SECONDS
        if ! _tessarin_wine 300 wineboot -i >/dev/null 2>&1; then
            _tessarin_log "wineboot -i failed or took over 300 s"
            return 1
        fi
        # Stop the wineserver that wineboot started: it writes the registry
        # to disk as it exits.
        timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
        if ! _tessarin_wait_for 30 test -f "$WINEPREFIX/system.reg"; then
            _tessarin_log "the new prefix has no system.reg"
            return 1
        fi
        _tessarin_log "prefix created in $((SECONDS - t0)) s"
    fi
    # A prefix made some other way is adopted; its settings are applied anew.
    rm -f "$WINEPREFIX/.tessarin-settings.sha256"
    touch "$marker"
}

# With 32-bit Wine installed, the prefix needs its 32-bit half (syswow64). A
# prefix made before wine32 came lacks it: Wine's update fills it in, once.
_tessarin_complete_wow64() {
    local wow64="$WINEPREFIX/drive_c/windows/syswow64"
    [[ -e /usr/lib/wine/wine ]] || return 0
    [[ -f "$wow64/kernel32.dll" ]] && return 0
    _tessarin_log "adding the 32-bit half to $WINEPREFIX (about 30 s)"
    # Without the stamp of the last update Wine updates the prefix anew.
    rm -f "$WINEPREFIX/.update-timestamp"
    _tessarin_wine 300 wineboot -u >/dev/null 2>&1
    timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
    if [[ ! -f "$wow64/kernel32.dll" ]]; then
        _tessarin_log "wineboot -u did not add $wow64"
        return 1
    fi
}

# The tests' stand-in dwmapi.dll (tests/placement), where the builds have it:
# the 64-bit one into system32, the 32-bit one into syswow64. It does nothing
# unless a test turns it on, so every other program of the prefix is as before.
_tessarin_install_standins() {
    local windows="$WINEPREFIX/drive_c/windows" built folder
    for built in "x64/tests/placement/dwmapi.dll:system32" \
        "x86-tests/tests/placement/dwmapi.dll:syswow64"; do
        folder="$windows/${built##*:}"
        built="$_tessarin_root/build/${built%%:*}"
        [[ -f "$built" && -d "$folder" ]] || continue
        cmp -s "$built" "$folder/dwmapi.dll" && continue
        cp "$built" "$folder/dwmapi.dll.new" && mv -f "$folder/dwmapi.dll.new" "$folder/dwmapi.dll" || {
            _tessarin_log "could not put the stand-in dwmapi.dll into $folder"
            return 1
        }
    done
}

# Wine draws the caption buttons with Marlett's symbols (fonts-wine); this
# Wine build does not read its own font folder, so the font is linked into
# the prefix's Fonts folder, where it does look. Without it the buttons show
# the letters "0", "1" and "r".
_tessarin_link_wine_fonts() {
    local font=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [[ -f "$font" ]] || return 0
    mkdir -p "$fonts" && { [[ -e "$fonts/marlett.ttf" ]] || ln -sf "$font" "$fonts/marlett.ttf"; }
}

_tessarin_settings_present() {
    _tessarin_wine 60 reg query 'HKCU\Software\Wine\X11 Driver' /v Managed 2>/dev/null |
        grep -q 'REG_SZ[[:space:]]*N'
}

_tessarin_apply_settings() {
    local regs=("$_tessarin_tools/wine-settings.reg") reg
    [[ -n "${TESSARIN_EXTRA_SETTINGS:-}" ]] && regs+=("$TESSARIN_EXTRA_SETTINGS")
    local stamp="$WINEPREFIX/.tessarin-settings.sha256"
    local want have=""
    want="$(cat "${regs[@]}" | sha256sum | cut -d' ' -f1)"
    [[ -f "$stamp" ]] && have="$(cat "$stamp")"
    # Unchanged files: one quick look (0.2 s) catches a registry that was never
    # written to disk because its wineserver was killed hard.
    [[ "$want" == "$have" ]] && _tessarin_settings_present && return 0
    for reg in "${regs[@]}"; do
        _tessarin_log "applying $(basename "$reg")"
        if ! _tessarin_wine 120 regedit /S "$(_tessarin_winpath "$reg")" >/dev/null 2>&1; then
            _tessarin_log "regedit failed to apply $reg"
            return 1
        fi
    done
    # Read one value back, so a silently ignored file does not pass.
    if ! _tessarin_settings_present; then
        _tessarin_log "the settings did not reach the registry"
        return 1
    fi
    echo "$want" >"$stamp"
}

# One persistent wineserver for the prefix (part of tessarin_prepare_wine).
tessarin_start_wineserver() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local rc=0
    (_tessarin_exec_closed "$_tessarin_wineserver" -p) </dev/null >/dev/null 2>&1 || rc=$?
    case $rc in
        0) TESSARIN_WINESERVER_STARTED=1 ;;
        2) ;; # already running for this prefix: someone else's, left alone
        *)
            _tessarin_log "wineserver -p failed (exit $rc)"
            return 1
            ;;
    esac
}

# A hidden window kept open for the whole run (when the x64 build has it), so
# Wine's desktop process does not end and restart between tests.
tessarin_start_keepalive() {
    local exe="$_tessarin_root/build/x64/tests/support/keep_desktop_alive.exe"
    [[ -f "$exe" ]] || return 0
    (_tessarin_exec_closed "$_tessarin_tools/wine-run" "$exe") </dev/null >/dev/null 2>&1 &
    TESSARIN_KEEPALIVE_PID=$!
}

# (4) Stops what tessarin_env_up started. Safe to call more than once.
tessarin_env_down() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    if [[ -n "${TESSARIN_KEEPALIVE_PID:-}" ]]; then
        kill "$TESSARIN_KEEPALIVE_PID" 2>/dev/null
        wait "$TESSARIN_KEEPALIVE_PID" 2>/dev/null
        unset TESSARIN_KEEPALIVE_PID
    fi
    if [[ -n "${TESSARIN_WINESERVER_STARTED:-}" ]]; then
        # Ends every Wine process of the prefix; the server writes the
        # registry to disk before it exits.
        timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
        unset TESSARIN_WINESERVER_STARTED
    fi
    if [[ -n "${TESSARIN_XVFB_PID:-}" ]]; then
        kill "$TESSARIN_XVFB_PID" 2>/dev/null
        _tessarin_wait_for 5 eval '! _tessarin_pid_alive "$TESSARIN_XVFB_PID"' ||
            kill -9 "$TESSARIN_XVFB_PID" 2>/dev/null
        wait "$TESSARIN_XVFB_PID" 2>/dev/null
        rm -f "${TESSARIN_XVFB_LOG:-}" ${TESSARIN_XORG_FILES:-}
        unset TESSARIN_XVFB_PID TESSARIN_XVFB_LOG TESSARIN_XORG_FILES
    fi
}

tessarin_env_up() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local reuse=
    [[ "${1:-}" == --reuse-display ]] && reuse=1
    trap tessarin_env_down EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    if [[ -n "$reuse" && -n "${DISPLAY:-}" ]]; then
        xdpyinfo >/dev/null 2>&1 || {
            _tessarin_log "DISPLAY=$DISPLAY does not answer"
            return 1
        }
    elif [[ "${TESSARIN_TWO_MONITORS:-}" == 1 ]]; then
        tessarin_start_two_monitors || return 1
    else
        tessarin_start_xvfb || return 1
    fi
    tessarin_prepare_wine || return 1
    tessarin_start_keepalive
}

# Called as a program: run one command inside the environment.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -u
    reuse_arg=()
    if [[ "${1:-}" == --reuse-display ]]; then
        reuse_arg=(--reuse-display)
        shift
    fi
    if (($# == 0)); then
        echo "usage: $0 [--reuse-display] <command...>" >&2
        exit 2
    fi
    tessarin_env_up "${reuse_arg[@]}" || exit 1
    rc=0
    "$@" || rc=$?
    exit $rc
fi
