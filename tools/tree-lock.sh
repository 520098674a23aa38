#!/usr/bin/env bash
# Sourced by the scripts that must not run twice at once in this tree: two
# builds in one build folder at once break each other.
#   tessarin_lock_tree <who>                # build/.tessarin.lock, for builds and test runs
#   tessarin_lock_tree_unless_held <who>    # the same, unless the caller holds it already
#   tessarin_lock_file <who> <file> <what>  # another lock; <what> names its holders
# Both wait up to 30 min and exit on giving up. The lock is held until the
# shell (or subshell) that took it ends.
tessarin_lock_file() {
    local who=$1 file=$2 what=$3 fd
    mkdir -p "$(dirname "$file")"
    exec {fd}>"$file"
    if ! flock -n "$fd"; then
        echo "$who: another $what in this tree is busy; waiting (up to 30 min)"
        flock -w 1800 "$fd" || {
            echo "$who: gave up waiting" >&2
            exit 1
        }
    fi
}

tessarin_lock_tree() { tessarin_lock_file "$1" build/.tessarin.lock "build or test run"; }

# The same, unless the script that runs this one (tools/test.sh) holds the
# tree's lock for the whole run already (TESSARIN_TREE_LOCKED=1).
tessarin_lock_tree_unless_held() {
    [[ -n "${TESSARIN_TREE_LOCKED:-}" ]] || tessarin_lock_tree "$1"
}
