#!/usr/bin/env bash
# The Wine prefix part of tools/wine-env.sh, which sources it: the prefix
# with the project's settings, one persistent wineserver for it, and the
# hidden window that keeps Wine's desktop up.
#   tessarin_prepare_wine       # exports WINEPREFIX; needs DISPLAY
#   tessarin_start_keepalive
#   tessarin_stop_wine          # ends what those two started
#   tessarin_windows_path PATH  # the Windows form of a Linux path

_tessarin_wineserver=/usr/lib/wine/wineserver64

# Wine maps / to drive Z:.
tessarin_windows_path() { echo "Z:${1//\//\\}"; }

_tessarin_wine() {
    # Bounded: a hang fails instead of stalling the caller.
    local limit=$1
    shift
    timeout -k 5 "$limit" bash "$_tessarin_tools/wine-run" "$@" </dev/null
}

# The prefix, created when missing, with one persistent wineserver
# (so each program starts fast), and the settings of wine-settings.reg,
# re-applied only when that file changed (a stamp in the prefix keeps the hash
# of what was applied).
tessarin_prepare_wine() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local default_prefix="$_tessarin_root/build/x64/wineprefix"
    export WINEPREFIX="${WINEPREFIX:-$default_prefix}"
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Two runs in the same tree must not create or update the prefix at once.
    local lockfd rc=0
    exec {lockfd}>"$WINEPREFIX.lock"
    if flock -w 300 "$lockfd"; then
        _tessarin_create_prefix "$_tessarin_root/build/" &&
            _tessarin_complete_wow64 &&
            _tessarin_link_wine_fonts &&
            _tessarin_install_standins &&
            tessarin_start_wineserver &&
            _tessarin_apply_settings || rc=1
    else
        _tessarin_log "another run has held $WINEPREFIX.lock for over 300 s"
        rc=1
    fi
    exec {lockfd}>&-
    return $rc
}

# $1: the build tree; a prefix inside it is ours.
_tessarin_create_prefix() {
    local build_tree=$1 marker="$WINEPREFIX/.tessarin-prefix"
    [[ -f "$marker" && -f "$WINEPREFIX/system.reg" ]] && return 0
    if [[ ! -f "$WINEPREFIX/system.reg" && -e "$WINEPREFIX" &&
        "$WINEPREFIX" == "$build_tree"* ]]; then
        # Our own prefix, left half-made by an interrupted run: start over.
        timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
        rm -rf "$WINEPREFIX"
    fi
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        _tessarin_log "creating the Wine prefix $WINEPREFIX (about 10 s)"
        local t0=$SECONDS
        if ! _tessarin_wine 300 wineboot -i >/dev/null 2>&1; then
            _tessarin_log "wineboot -i failed or took over 300 s"
            return 1
        fi
        # Stop the wineserver that wineboot started: it writes the registry
        # to disk as it exits.
        timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
        if ! tessarin_wait_for 30 test -f "$WINEPREFIX/system.reg"; then
            _tessarin_log "the new prefix has no system.reg"
            return 1
        fi
        _tessarin_log "prefix created in $((SECONDS - t0)) s"
    fi
    # A prefix made some other way is adopted; its settings are applied anew.
    rm -f "$WINEPREFIX/.tessarin-settings.sha256"
    touch "$marker"
}

# With 32-bit Wine installed, the prefix needs its 32-bit half (syswow64). A
# prefix made before wine32 came lacks it: Wine's update fills it in, once.
_tessarin_complete_wow64() {
    local wow64="$WINEPREFIX/drive_c/windows/syswow64"
    [[ -e /usr/lib/wine/wine ]] || return 0
    [[ -f "$wow64/kernel32.dll" ]] && return 0
    _tessarin_log "adding the 32-bit half to $WINEPREFIX (about 30 s)"
    # Without the stamp of the last update Wine updates the prefix anew.
    rm -f "$WINEPREFIX/.update-timestamp"
    _tessarin_wine 300 wineboot -u >/dev/null 2>&1
    timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
    if [[ ! -f "$wow64/kernel32.dll" ]]; then
        _tessarin_log "wineboot -u did not add $wow64"
        return 1
    fi
}

# The tests' stand-in dwmapi.dll (tests/placement), where the builds have it:
# the 64-bit one into system32, the 32-bit one into syswow64. It does nothing
# unless a test turns it on, so every other program of the prefix is as before.
_tessarin_install_standins() {
    local windows="$WINEPREFIX/drive_c/windows" built folder
    for built in "x64/tests/placement/dwmapi.dll:system32" \
        "x86-tests/tests/placement/dwmapi.dll:syswow64"; do
        folder="$windows/${built##*:}"
        built="$_tessarin_root/build/${built%%:*}"
        [[ -f "$built" && -d "$folder" ]] || continue
        cmp -s "$built" "$folder/dwmapi.dll" && continue
        cp "$built" "$folder/dwmapi.dll.new" && mv -f "$folder/dwmapi.dll.new" "$folder/dwmapi.dll" || {
            _tessarin_log "could not put the stand-in dwmapi.dll into $folder"
            return 1
        }
    done
}

# Wine draws the caption buttons with Marlett's symbols (fonts-wine); this
# Wine build does not read its own font folder, so the font is linked into
# the prefix's Fonts folder, where it does look. Without it the buttons show
# the letters "0", "1" and "r".
_tessarin_link_wine_fonts() {
    local font=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [[ -f "$font" ]] || return 0
    mkdir -p "$fonts" && { [[ -e "$fonts/marlett.ttf" ]] || ln -sf "$font" "$fonts/marlett.ttf"; }
}

_tessarin_settings_present() {
    _tessarin_wine 60 reg query 'HKCU\Software\Wine\X11 Driver' /v Managed 2>/dev/null |
        grep -q 'REG_SZ[[:space:]]*N'
}

_tessarin_apply_settings() {
    local regs=("$_tessarin_tools/wine-settings.reg") reg
    [[ -n "${TESSARIN_EXTRA_SETTINGS:-}" ]] && regs+=("$TESSARIN_EXTRA_SETTINGS")
    local stamp="$WINEPREFIX/.tessarin-settings.sha256"
    local want have=""
    want="$(cat "${regs[@]}" | sha256sum | cut -d' ' -f1)"
    [[ -f "$stamp" ]] && have="$(cat "$stamp")"
    # Unchanged files: one quick look (0.2 s) catches a registry that was never
    # written to disk because its wineserver was killed hard.
    [[ "$want" == "$have" ]] && _tessarin_settings_present && return 0
    for reg in "${regs[@]}"; do
        _tessarin_log "applying $(basename "$reg")"
        if ! _tessarin_wine 120 regedit /S "$(tessarin_windows_path "$reg")" >/dev/null 2>&1; then
            _tessarin_log "regedit failed to apply $reg"
            return 1
        fi
    done
    # Read one value back, so a silently ignored file does not pass.
    if ! _tessarin_settings_present; then
        _tessarin_log "the settings did not reach the registry"
        return 1
    fi
    echo "$want" >"$stamp"
}

# One persistent wineserver for the prefix (part of tessarin_prepare_wine).
tessarin_start_wineserver() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    local rc=0
    (tessarin_exec_closed "$_tessarin_wineserver" -p) </dev/null >/dev/null 2>&1 || rc=$?
    case $rc in
        0) TESSARIN_WINESERVER_STARTED=1 ;;
        2) ;; # already running for this prefix: someone else's, left alone
        *)
            _tessarin_log "wineserver -p failed (exit $rc)"
            return 1
            ;;
    esac
}

# A hidden window kept open for the whole run (when the x64 build has it), so
# Wine's desktop process does not end and restart between tests.
tessarin_start_keepalive() {
    local exe="$_tessarin_root/build/x64/tests/support/keep_desktop_alive.exe"
    [[ -f "$exe" ]] || return 0
    (tessarin_exec_closed "$_tessarin_tools/wine-run" "$exe") </dev/null >/dev/null 2>&1 &
    TESSARIN_KEEPALIVE_PID=$!
}

# Safe to call more than once.
tessarin_stop_wine() {
    local -
    set +e +u +o pipefail # callers may run with set -euo pipefail
    if [[ -n "${TESSARIN_KEEPALIVE_PID:-}" ]]; then
        tessarin_stop_program "$TESSARIN_KEEPALIVE_PID"
        unset TESSARIN_KEEPALIVE_PID
    fi
    if [[ -n "${TESSARIN_WINESERVER_STARTED:-}" ]]; then
        # Ends every Wine process of the prefix; the server writes the
        # registry to disk before it exits.
        timeout 30 "$_tessarin_wineserver" -k >/dev/null 2>&1
        unset TESSARIN_WINESERVER_STARTED
    fi
}
