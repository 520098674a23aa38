#!/usr/bin/env bash
# Sourced by the build and test scripts: each part's time, for the closing
# summary. Parts append "name=seconds" lines to $TESSARIN_PART_TIMES (set by
# tools/test.sh; without it the times are only kept in this shell).
part_start=$SECONDS
part_done() {
    if [[ -n "${TESSARIN_PART_TIMES:-}" ]]; then
        echo "$1=$((SECONDS - part_start))" >>"$TESSARIN_PART_TIMES"
    fi
    part_start=$SECONDS
}
