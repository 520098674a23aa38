#!/usr/bin/env bash
# Builds what the tests run, each as a named step:
#   tools/build.sh
# the 32-bit release for Windows XP and later (x86), its zip, and the checks
# that it imports nothing XP lacks and is hardened (tools/check_hardening.py);
# the rules for this machine (native); the 64-bit build with the tests (x64),
# hardened too; and where 32-bit programs run here, the 32-bit test programs
# against the release's own files (x86-tests).
# tools/test.sh runs it after tools/deps.sh; run alone, it takes the tree's
# lock itself.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

source tools/tree-lock.sh
tessarin_lock_tree_unless_held build
source tools/part-times.sh
source tools/x86-group.sh

build_release() {
    echo "== x86: 32-bit release for Windows XP and later"
    cmake --preset x86 >/dev/null
    cmake --build --preset x86
    cmake --build --preset x86 --target release
    bash tools/check-xp-imports.sh build/x86/Tessarin.exe
    bash tools/check-xp-imports.sh build/x86/tessarin-grab.exe
    # ASLR, DEP, no writable code, and no import that Windows may take from
    # the program's folder: the programs and the zip's copies of them.
    python3 tools/check_hardening.py build/x86/Tessarin.exe build/x86/tessarin-grab.exe \
        build/x86/Tessarin-*.zip
    part_done "x86 build"
}

# A Windows header in a rule fails this build.
build_native_rules() {
    echo "== rules: built for this machine"
    cmake -S tests/native -B build/native -G Ninja >/dev/null
    cmake --build build/native
    part_done "native rules build"
}

build_tests() {
    echo "== x64: 64-bit build with the tests"
    cmake --preset x64 >/dev/null
    cmake --build --preset x64
    python3 tools/check_hardening.py build/x64/Tessarin.exe build/x64/tessarin-grab.exe
    part_done "x64 build"
}

build_release_tests() {
    [[ -z "$(tessarin_x86_skip_reason)" ]] || return 0
    echo "== x86-tests: the 32-bit test programs, for the release's own files"
    cmake --preset x86-tests >/dev/null
    cmake --build --preset x86-tests
    part_done "x86-tests build"
}

build_release
build_native_rules
build_tests
build_release_tests
