#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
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
# Cleanup stops only what this shell started: its X server, and the
# wineserver if none was running for the prefix before.
#
# The parts: tools/x-display.sh (the X server), tools/wine-prefix.sh (the
# prefix, its wineserver, tessarin_windows_path) and tools/process.sh.

_tessarin_tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
_tessarin_root="$(cd "$_tessarin_tools/.." && pwd)"

_tessarin_log() { echo "wine-env: $*" >&2; }

source "$_tessarin_tools/process.sh"
source "$_tessarin_tools/x-display.sh"
source "$_tessarin_tools/wine-prefix.sh"

# Stops what tessarin_env_up started. Safe to call more than once.
tessarin_env_down() {
    tessarin_stop_wine
    tessarin_stop_x_server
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
