#!/usr/bin/env bash
# Starting, watching and stopping the processes the scripts run beside them.
# Sourced by tools/wine-run and tools/wine-env.sh (and through it by the
# scripts that use the environment):
#   tessarin_exec_closed <command...>   # execs it without our descriptors above 2
#   tessarin_pid_alive <pid>            # true while it runs (a zombie does not count)
#   tessarin_wait_for <seconds> <command...>   # until the command succeeds
#   tessarin_stop_program <pid> [<command that asks it to close>...]

# Replaces this shell by "$@", with every descriptor above 2 closed. Long-lived
# helpers (Xvfb, wineserver, Wine's desktop) must not hold a pipe of whoever
# started us (ctest, CI), or that caller waits for them forever. Descriptors
# marked close-on-exec are left to exec: among them is the one bash reads its
# script from, which bash would otherwise move to a new number instead.
tessarin_exec_closed() {
    local fd key value flags fds=()
    for fd in "/proc/$BASHPID/fd"/*; do
        fds+=("${fd##*/}")
    done
    for fd in "${fds[@]}"; do
        if [[ ! "$fd" =~ ^[0-9]+$ ]] || ((fd <= 2)); then continue; fi
        flags=
        { while read -r key value; do
            [[ "$key" == flags: ]] && flags=$value
        done <"/proc/$BASHPID/fdinfo/$fd"; } 2>/dev/null || :
        [[ -n "$flags" ]] || continue # the listing's own, closed by now
        ((8#$flags & 8#2000000)) && continue
        exec {fd}>&-
    done
    exec "$@"
}

tessarin_pid_alive() {
    local stat
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    stat="${stat##*) }"
    [[ "${stat%% *}" != Z ]]
}

# Waits up to $1 seconds (in 0.1 s steps) for the command "${@:2}" to succeed.
tessarin_wait_for() {
    local steps=$(($1 * 10)) i
    shift
    for ((i = 0; i < steps; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Ends the background program $1 (a child of this shell; nothing when empty or
# gone): asks it with the command "${@:2}" when given, else with SIGTERM, then
# gives it 5 s before each harder step (SIGTERM, then SIGKILL), and reaps it.
# Always succeeds, so an exit trap goes on to its next step.
tessarin_stop_program() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local pid=$1
    shift
    [[ -n "$pid" ]] && tessarin_pid_alive "$pid" || return 0
    if (($# > 0)); then
        "$@" >/dev/null 2>&1
        tessarin_wait_for 5 _tessarin_pid_gone "$pid" || kill "$pid" 2>/dev/null
    else
        kill "$pid" 2>/dev/null
    fi
    tessarin_wait_for 5 _tessarin_pid_gone "$pid" || kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

_tessarin_pid_gone() { ! tessarin_pid_alive "$1"; }
