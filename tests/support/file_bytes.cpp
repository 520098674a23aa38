/*
 * Reads a file whole in 64 KiB chunks, sharing it with writers and deleters; a file that cannot be
 * opened gives an empty string.
 */
#include "tests/support/file_bytes.h"

#include <windows.h>

#include "framework/handles.h"

std::string FileBytes(const std::wstring& path) {
    const UniqueFileHandle file(::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, 0, nullptr));
    if (!file) return "";
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    // End of file is a success with 0 bytes read. A failed read also ends the loop, keeping what
    // was read.
    while (::ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    return bytes;
}
