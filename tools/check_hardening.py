#!/usr/bin/env python3
"""Checks that Windows programs are hardened and import only protected DLLs.

Usage: check_hardening.py FILE...

Each FILE is an .exe, or a .zip whose .exe entries are checked. Every
program must have ASLR (DYNAMIC_BASE, with a base relocation table, and
relocations not stripped), DEP (NX_COMPAT), HIGH_ENTROPY_VA when it is a
64-bit program, and no section both writable and executable. Its import
table may name only DLLs that Windows never takes from the program's folder:
KnownDLLs on every Windows from XP on, and comctl32 only where the program's
manifest binds it to the system's assembly. Prints one line per program;
exits 1 when any fails.
"""

import struct
import sys
import zipfile

DYNAMIC_BASE = 0x0040
HIGH_ENTROPY_VA = 0x0020
NX_COMPAT = 0x0100
RELOCS_STRIPPED = 0x0001
SCN_MEM_EXECUTE = 0x20000000
SCN_MEM_WRITE = 0x80000000
MACHINE_AMD64 = 0x8664
BASE_RELOCATION_DIRECTORY = 5
IMPORT_DIRECTORY = 1

# Loaded from the system folder whatever lies beside the program: XP's
# KnownDLLs that later Windows keep on the list, ntdll and kernel32 (which
# the loader maps itself), msvcrt (the C run-time; a KnownDLL since Vista,
# on XP a dependency of the KnownDLLs, which are mapped with their imports),
PROTECTED_DLLS = {
    "advapi32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
    "ntdll.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll",
}
# Taken from the side-by-side store when the manifest names its assembly.
MANIFEST_BOUND_DLLS = {"comctl32.dll": b"Microsoft.Windows.Common-Controls"}


class PeError(Exception):
    pass


def read_pe(data):
    """The facts checked, from the bytes of a PE file."""
    if data[:2] != b"MZ":
        raise PeError("not a PE file")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise PeError("not a PE file")
    machine, sections, _, _, _, optional_size, characteristics = struct.unpack_from(
        "<HHIIIHH", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    wide = magic == 0x20B
    dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
    directories = optional + (112 if wide else 96)
    count = struct.unpack_from("<I", data, directories - 4)[0]

    def directory(index):
        if index >= count:
            return 0, 0
        return struct.unpack_from("<II", data, directories + 8 * index)

    table = []
    start = optional + optional_size
    for i in range(sections):
        entry = start + 40 * i
        name = data[entry:entry + 8].rstrip(b"\0").decode("ascii", "replace")
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
            "<IIII", data, entry + 8)
        flags = struct.unpack_from("<I", data, entry + 36)[0]
        table.append((name, virtual_address, max(virtual_size, raw_size), raw_offset, flags))

    def offset(rva):
        for _, address, size, raw, _ in table:
            if address <= rva < address + size:
                return rva - address + raw
        raise PeError(f"address {rva:#x} lies in no section")

    def text_at(rva):
        at = offset(rva)
        return data[at:data.index(b"\0", at)].decode("ascii", "replace")

    imports = []
    import_rva, import_size = directory(IMPORT_DIRECTORY)
    if import_rva and import_size:
        at = offset(import_rva)
        while True:
            name_rva = struct.unpack_from("<I", data, at + 12)[0]
            if name_rva == 0:
                break
            imports.append(text_at(name_rva))
            at += 20

    return {
        "wide": wide and machine == MACHINE_AMD64,
        "dll_characteristics": dll_characteristics,
        "relocs_stripped": bool(characteristics & RELOCS_STRIPPED),
        "relocation_size": directory(BASE_RELOCATION_DIRECTORY)[1],
        "writable_code": [name for name, _, _, _, flags in table
                          if flags & SCN_MEM_WRITE and flags & SCN_MEM_EXECUTE],
        "imports": imports,
        "manifest_bound": {dll for dll, assembly in MANIFEST_BOUND_DLLS.items()
                           if assembly in data},
    }


def faults(pe):
    found = []
    flags = pe["dll_characteristics"]
    if not flags & DYNAMIC_BASE:
        found.append("no DYNAMIC_BASE (ASLR)")
    if pe["relocs_stripped"] or pe["relocation_size"] == 0:
        found.append("no base relocation table (ASLR cannot move it)")
    if not flags & NX_COMPAT:
        found.append("no NX_COMPAT (DEP)")
    if pe["wide"] and not flags & HIGH_ENTROPY_VA:
        found.append("no HIGH_ENTROPY_VA")
    for name in pe["writable_code"]:
        found.append(f"section {name} is both writable and executable")
    for dll in pe["imports"]:
        if dll.lower() not in PROTECTED_DLLS and dll.lower() not in pe["manifest_bound"]:
            found.append(f"imports {dll}, which Windows may take from the program's folder")
    return found


def programs(path):
    """(name, bytes) for the file, or for each .exe in the zip."""
    if path.lower().endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            names = [n for n in archive.namelist() if n.lower().endswith(".exe")]
            if not names:
                raise PeError("holds no program")
            return [(f"{path}:{n}", archive.read(n)) for n in names]
    with open(path, "rb") as program:
        return [(path, program.read())]


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    for path in sys.argv[1:]:
        try:
            found = [(name, read_pe(data)) for name, data in programs(path)]
        except (OSError, zipfile.BadZipFile, PeError, struct.error, ValueError) as error:
            print(f"check-hardening: {path}: {error}")
            failed = True
            continue
        for name, pe in found:
            problems = faults(pe)
            if problems:
                failed = True
                print(f"check-hardening: {name} FAILS:")
                for problem in problems:
                    print(f"  {problem}")
            else:
                print(f"check-hardening: OK, {name}: ASLR, DEP"
                      f"{', high-entropy ASLR' if pe['wide'] else ''}, no W+X section,"
                      f" imports {', '.join(pe['imports'])}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
