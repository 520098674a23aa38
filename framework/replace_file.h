// Writing a file so that a failed write cannot destroy what was there before.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "framework/file_write_result.h"

// A path of the system's long form when the short form would not fit, so a
// target right at the length limit still gets its neighbour.
std::wstring Addressable(std::wstring path);

// Writes the bytes to a new file beside `path` and, only when all of them are
// on disk, puts that file in the place of whatever was at `path`. On any
// failure (disk full, file locked, folder not writable) the new file is
// removed, `path` is left exactly as it was, and the result names the step
// and carries the system's error.
FileWriteResult WriteByReplacing(const std::wstring& path, const void* bytes, std::size_t size);
