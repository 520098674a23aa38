#!/usr/bin/env bash
# Succeeds when this machine's kernel runs 32-bit x86 programs: a static
# 32-bit ELF that only exits with status 42 is built and run (about a
# second). Otherwise prints the reason on standard error and fails.
#   tools/probe-32bit.sh
# TESSARIN_NO_32BIT=1 makes the probe fail as on a machine without 32-bit
# support, to try the paths that skip the 32-bit group.
set -uo pipefail

if [[ "${TESSARIN_NO_32BIT:-}" == 1 ]]; then
    echo "32-bit probe: made to fail by TESSARIN_NO_32BIT=1" >&2
    exit 1
fi
for tool in as ld; do
    command -v "$tool" >/dev/null || {
        echo "32-bit probe: $tool is missing (Debian package binutils)" >&2
        exit 1
    }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tessarin-probe32.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# exit(42) through the 32-bit system call gate.
printf '.globl _start\n_start:\n movl $1, %%eax\n movl $42, %%ebx\n int $0x80\n' >"$work/exit42.s"
if ! as --32 -o "$work/exit42.o" "$work/exit42.s" 2>"$work/log" ||
    ! ld -m elf_i386 -static -o "$work/exit42" "$work/exit42.o" 2>>"$work/log"; then
    echo "32-bit probe: could not build the 32-bit test program: $(tr '\n' ' ' <"$work/log")" >&2
    exit 1
fi
rc=0
timeout 1 "$work/exit42" 2>"$work/log" || rc=$?
if ((rc != 42)); then
    echo "32-bit probe: this kernel does not run 32-bit programs (a 32-bit program that" \
        "exits with 42 ended with status $rc: $(tr '\n' ' ' <"$work/log"))" >&2
    exit 1
fi
