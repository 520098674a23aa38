#!/usr/bin/env bash
# Fails when a 32-bit exe imports something Windows XP lacks, or is marked for
# a later Windows than XP (which then refuses to start it).
#   tools/check-xp-imports.sh [build/x86/Tessarin.exe]
# Deny list: GetTickCount64, RegisterApplicationRestart, the DPI-awareness
# and per-window DPI functions (Vista and later), every import from dwmapi.dll
# and shcore.dll (load them at run time instead) and from api-ms-win-* API sets.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${1:-$root/build/x86/Tessarin.exe}"
objdump=i686-w64-mingw32-objdump

if [[ ! -f "$exe" ]]; then
    echo "check-xp-imports: $exe does not exist" >&2
    exit 1
fi

dump="$("$objdump" -p "$exe" 2>&1)" || dump=""
if ! grep -q 'file format pei-i386' <<<"$dump"; then
    echo "check-xp-imports: $exe is not a 32-bit PE file" >&2
    exit 1
fi

# "DLL!Function" for every import (ordinal-only imports as "DLL!#n").
imports="$(awk '
    /^[[:space:]]*DLL Name:/ { dll = $3; print dll "!"; next }
    /^[^[:space:]]/ { dll = "" }   # a new section of the dump
    NF == 6 { dll = "" }           # the next row of the import directory
    dll != "" && NF >= 3 && NF <= 4 && $1 ~ /^[0-9a-fA-F]+$/ && $2 ~ /^[0-9]+$/ {
        if ($3 == "<none>") print dll "!#" $2; else print dll "!" $3
    }
' <<<"$dump")"

dll_count="$(grep -c '!$' <<<"$imports" || true)"
if ((dll_count == 0)); then
    echo "check-xp-imports: found no import table in $exe" >&2
    exit 1
fi

denied_functions='GetTickCount64|RegisterApplicationRestart|SetProcessDPIAware'
denied_functions+='|SetProcessDpiAwarenessContext|SetThreadDpiAwarenessContext|GetDpiForWindow'
denied="$(grep -v '!$' <<<"$imports" | grep -iE \
    "^(dwmapi\\.dll|shcore\\.dll|api-ms-win-[^!]*)!|!($denied_functions)\$" || true)"
# A denied DLL imported with no function listed still counts.
denied_dlls=""
while IFS= read -r d; do
    [[ -z "$d" ]] && continue
    grep -qiF "${d}" <<<"$denied" || denied_dlls+="$d (the DLL)"$'\n'
done < <(grep '!$' <<<"$imports" | grep -iE '^(dwmapi\.dll|shcore\.dll|api-ms-win-)' || true)

failed=0
if [[ -n "$denied$denied_dlls" ]]; then
    echo "check-xp-imports: $exe imports what Windows XP lacks:" >&2
    sort -u <<<"$denied"$'\n'"$denied_dlls" | sed '/^$/d; s/^/  /' >&2
    failed=1
fi

# The PE header names the oldest Windows the exe runs on; XP is 5.1.
subsystem="$(awk '/^MajorSubsystemVersion/ { maj = $2 } /^MinorSubsystemVersion/ { min = $2 }
    END { print maj "." min }' <<<"$dump")"
if awk -v v="$subsystem" 'BEGIN { split(v, p, "."); exit !(p[1] > 5 || (p[1] == 5 && p[2] > 1)) }'; then
    echo "check-xp-imports: $exe needs subsystem version $subsystem; XP runs 5.1 at most" \
        "(link with -Wl,--subsystem,windows:5.01)" >&2
    failed=1
fi

if ((failed)); then
    exit 1
fi
func_count="$(grep -vc '!$' <<<"$imports" || true)"
echo "check-xp-imports: OK, $(basename "$exe") imports $func_count functions from $dll_count DLLs, subsystem $subsystem"
