# Sourced by the scripts that build in this tree: two builds in one build
# folder at once break each other, so each run holds build/.tessarin.lock.
#   tessarin_lock_tree <who>   # waits up to 30 min; exits on giving up
tessarin_lock_tree() {
    local who=$1
    mkdir -p build
    exec {TESSARIN_TREE_LOCK_FD}>build/.tessarin.lock
    if ! flock -n "$TESSARIN_TREE_LOCK_FD"; then
        echo "$who: another build or test run in this tree is busy; waiting (up to 30 min)"
        flock -w 1800 "$TESSARIN_TREE_LOCK_FD" || {
            echo "$who: gave up waiting" >&2
            exit 1
        }
    fi
}
