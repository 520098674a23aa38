#!/usr/bin/env bash
# The one test command: installs what is missing, builds everything and runs
# every test, as three named steps:
#   tools/test.sh [extra ctest arguments, e.g. -R Harness]
#   1. tools/deps.sh       the Debian packages, only those missing
#   2. tools/build.sh      the 32-bit release with its checks, the native
#                          rules, the 64-bit build with the tests, and the
#                          32-bit test programs where 32-bit programs run
#   3. tools/run-tests.sh  the tests, the 32-bit and display groups, the
#                          fuzzing and the closing summary with each part's time
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/deps.sh

source tools/tree-lock.sh
tessarin_lock_tree test
export TESSARIN_TREE_LOCKED=1

export TESSARIN_PART_TIMES="$root/build/part-times.txt"
rm -f "$TESSARIN_PART_TIMES"

bash tools/build.sh
bash tools/run-tests.sh "$@"
