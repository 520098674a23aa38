#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing; does nothing (and needs no network) when all are there.
# Runs as root, or through sudo when that exists. Debian 12.
#   tools/deps.sh [package...]
# Packages named on the command line (a script's own extras, as
# tools/bench.sh's) are installed the same way, after this list.
set -euo pipefail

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

missing=()
for p in "${packages[@]}"; do
    if ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed$'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    sudo=()
    if ((EUID != 0)); then
        if command -v sudo >/dev/null; then
            sudo=(sudo)
        else
            echo "deps: not root and no sudo; as root run: apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "deps: installing ${missing[*]}"
    log="$(mktemp "${TMPDIR:-/tmp}/tessarin-deps.XXXXXX")"
    export DEBIAN_FRONTEND=noninteractive
    apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y
        -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0)
    if ! { "${apt[@]}" update && "${apt[@]}" install --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "deps: apt-get failed (full log: $log)" >&2
        exit 1
    fi
    rm -f "$log"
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
