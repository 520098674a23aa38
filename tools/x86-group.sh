#!/usr/bin/env bash
# Sourced by tools/build.sh and tools/run-tests.sh: whether the group of the
# 32-bit release can run here.
#   reason="$(tessarin_x86_skip_reason)"   # empty: it can
tessarin_x86_skip_reason() {
    local reason
    if ! reason="$(bash tools/probe-32bit.sh 2>&1)"; then
        echo "$reason"
    elif [[ ! -e /usr/lib/wine/wine ]]; then
        echo "32-bit Wine (Debian's wine32:i386) is not installed"
    fi
}
