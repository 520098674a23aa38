#!/usr/bin/env python3
"""Writes a zip archive whose bytes depend on nothing but its contents.

Usage: make_zip.py OUTPUT.zip [--sums NAME] ENTRY...

ENTRY is one of
    --file NAME=PATH   the file at PATH, stored as NAME, byte for byte
    --text NAME=PATH   a UTF-8 text file for Windows: its line ends become
                       CR LF, and a text that is not plain ASCII gets a
                       UTF-8 byte-order mark, so Notepad on older Windows
                       reads it right
--sums NAME adds a file NAME listing the SHA-256 of every other entry, in the
format of sha256sum ("<hex>  <name>", one a line).

Every run with the same inputs writes the same bytes: the entries are sorted
by name, every time stamp is 1980-01-01 00:00, every entry a plain file with
permissions 0644, no extra fields and no comments, each compressed at level
9. The archive is written beside OUTPUT and then moved in place.
"""

import argparse
import hashlib
import os
import sys
import tempfile
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)
UNIX_REGULAR_FILE_0644 = 0o100644


def read_entry(kind, argument):
    name, separator, path = argument.partition("=")
    if not separator or not name or not path:
        raise SystemExit(f"make_zip: {kind} wants NAME=PATH, not {argument!r}")
    if not name.isascii() or "\\" in name or name.startswith("/"):
        raise SystemExit(f"make_zip: {name!r} is not a plain ASCII name")
    with open(path, "rb") as source:
        data = source.read()
    if kind == "--text":
        text = data.decode("utf-8")  # refuses what is not UTF-8
        data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")
        if not text.isascii() and not data.startswith(b"\xef\xbb\xbf"):
            data = b"\xef\xbb\xbf" + data
    return name, data


def sums_of(entries):
    return "".join(
        f"{hashlib.sha256(data).hexdigest()}  {name}\n" for name, data in sorted(entries.items())
    ).encode("ascii")


def write_zip(output, entries):
    folder = os.path.dirname(os.path.abspath(output))
    handle, temporary = tempfile.mkstemp(prefix=".make_zip-", dir=folder)
    try:
        with os.fdopen(handle, "wb") as stream:
            with zipfile.ZipFile(stream, "w") as archive:
                for name in sorted(entries):
                    info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
                    info.create_system = 3  # Unix, so that the permissions below count
                    info.external_attr = UNIX_REGULAR_FILE_0644 << 16
                    info.compress_type = zipfile.ZIP_DEFLATED
                    archive.writestr(info, entries[name], compresslevel=9)
        os.chmod(temporary, 0o644)
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    parser = argparse.ArgumentParser(description="Writes a reproducible zip archive.")
    parser.add_argument("output")
    parser.add_argument("--sums", metavar="NAME")
    parser.add_argument("--file", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("--text", action="append", default=[], metavar="NAME=PATH")
    args = parser.parse_args(argv)

    entries = {}
    for kind, arguments in (("--file", args.file), ("--text", args.text)):
        for argument in arguments:
            name, data = read_entry(kind, argument)
            if name in entries:
                raise SystemExit(f"make_zip: {name} is given twice")
            entries[name] = data
    if not entries:
        raise SystemExit("make_zip: nothing to put in the archive")
    if args.sums:
        if args.sums in entries:
            raise SystemExit(f"make_zip: {args.sums} is given twice")
        entries[args.sums] = sums_of(entries)

    write_zip(args.output, entries)
    size = os.path.getsize(args.output)
    print(f"make_zip: wrote {args.output} ({len(entries)} files, {size} bytes)")


if __name__ == "__main__":
    main(sys.argv[1:])
