#!/usr/bin/env python3
"""Checks that the release zip holds, byte for byte, the files the tests ran.

Usage: check_release_zip.py ZIP NAME=FILE...

Each NAME is an entry of the zip, FILE the file it must equal. Prints one
line per entry; exits 1 when the zip is missing or an entry is missing or
differs.
"""

import hashlib
import sys
import zipfile


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    zip_path, pairs = sys.argv[1], sys.argv[2:]
    try:
        archive = zipfile.ZipFile(zip_path)
    except (OSError, zipfile.BadZipFile) as error:
        print(f"release zip: cannot read {zip_path} ({error}); "
              "build it with: cmake --build --preset x86 --target release")
        return 1
    status = 0
    with archive:
        for pair in pairs:
            name, _, path = pair.partition("=")
            with open(path, "rb") as tested_file:
                tested = tested_file.read()
            try:
                packed = archive.read(name)
            except KeyError:
                print(f"release zip: {name} is missing from {zip_path}")
                status = 1
                continue
            if packed == tested:
                print(f"release zip: {name} is the tested {path} (sha256 {digest(tested)}...)")
            else:
                print(f"release zip: {name} (sha256 {digest(packed)}...) differs from the "
                      f"tested {path} (sha256 {digest(tested)}...)")
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
