#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing; does nothing (and needs no network) when all are there.
# Runs as root, or through sudo when that exists. Debian 12.
#   tools/deps.sh [package...]
# Packages named on the command line (a script's own extras, as
# tools/bench.sh's) are installed the same way, after this list.
# Where the kernel runs 32-bit programs (tools/probe-32bit.sh), it also adds
# Debian's i386 architecture and 32-bit Wine, for the tests of the 32-bit
# release; elsewhere it says why not, and tools/test.sh skips that group.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    cmake ninja-build
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64
    googletest
    wine wine64
    # Wine loads this at run time for mouse cursors; it is only a
    # "recommends" of Wine, which --no-install-recommends would skip.
    libxcursor1
    xvfb x11-utils xdotool imagemagick
    # The two-monitor tests: Xorg with the dummy video driver, and xrandr to
    # add its second output.
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    fonts-ipafont-gothic
    # as and ld build tools/probe-32bit.sh's 32-bit test program.
    binutils
    # Wine's own fonts (Marlett draws the caption buttons as symbols, Tahoma
    # the dialogs); only a "recommends" of Wine.
    fonts-wine
    python3
    # tools/fuzz.sh: clang with libFuzzer and the sanitizer run-times; the
    # run-times are only a "recommends" of clang.
    clang libclang-rt-14-dev
)
for p in "$@"; do
    # Never handed to apt-get as an option.
    [[ "$p" != -* ]] || { echo "deps: $p is not a package name" >&2; exit 1; }
done
packages+=("$@")

sudo=()
if ((EUID != 0)) && command -v sudo >/dev/null; then sudo=(sudo); fi

# Installed packages as "name:arch", and as plain "name" for this machine's
# architecture and "all". One query: with a second architecture, asking for
# a plain name that both have installed is an error ("ambiguous"), which
# would make it look missing on every run.
declare -A installed=()
read_installed() {
    local native name arch status
    native="$(dpkg --print-architecture)"
    installed=()
    while read -r name arch status; do
        [[ "$status" == ii ]] || continue
        installed["$name:$arch"]=1
        [[ "$arch" == "$native" || "$arch" == all ]] && installed["$name"]=1
    done < <(dpkg-query -W -f '${Package} ${Architecture} ${db:Status-Abbrev}\n')
}

# Installs those of the given packages that are missing.
install_missing() {
    local missing=() p
    read_installed
    for p in "$@"; do
        [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)) && ((${#sudo[@]} == 0)); then
        echo "deps: not root and no sudo; as root run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "deps: installing ${missing[*]}"
    local log
    log="$(mktemp "${TMPDIR:-/tmp}/tessarin-deps.XXXXXX")"
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y
        -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0)
    if ! { "${apt[@]}" update && "${apt[@]}" install --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "deps: apt-get failed (full log: $log)" >&2
        exit 1
    fi
    rm -f "$log"
}

install_missing "${packages[@]}"

# 32-bit Wine (and the cursor library it loads at run time, only a
# "recommends") where the kernel runs 32-bit code.
if reason="$(bash "$root/tools/probe-32bit.sh" 2>&1)"; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        if ((EUID != 0)) && ((${#sudo[@]} == 0)); then
            echo "deps: not root and no sudo; as root run: dpkg --add-architecture i386" >&2
            exit 1
        fi
        echo "deps: adding the i386 architecture"
        "${sudo[@]}" dpkg --add-architecture i386
    fi
    install_missing wine32:i386 libxcursor1:i386
    [[ -e /usr/lib/wine/wine ]] || { echo "deps: /usr/lib/wine/wine (wine32) is missing" >&2; exit 1; }
else
    echo "deps: !!! no 32-bit Wine: $reason; the tests of the 32-bit release will be skipped !!!" >&2
fi

# What the scripts call by path, checked once more: a package that is
# installed but broken shows up here instead of as a puzzling build error.
for f in /usr/lib/wine/wine64 /usr/lib/wine/wineserver64 /usr/src/googletest/CMakeLists.txt; do
    [[ -e "$f" ]] || { echo "deps: $f is missing" >&2; exit 1; }
done
for c in cmake ninja x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-win32 \
    i686-w64-mingw32-objdump x86_64-w64-mingw32-windres Xvfb Xorg xrandr xdpyinfo clang++; do
    command -v "$c" >/dev/null || { echo "deps: command $c is missing" >&2; exit 1; }
done
