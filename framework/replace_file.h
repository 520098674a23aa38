// Writing a file so that a failed write cannot destroy what was there before.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Has `write` fill a new file beside `path` and, only when that succeeded,
// puts it in the place of whatever was at `path`. On any failure (disk full,
// file locked, folder not writable) the new file is removed and `path` is
// left exactly as it was, and the result tells why: the system's error as an
// HRESULT (HRESULT_FROM_WIN32) where it gave one, else E_FAIL. A `write` that
// fails may leave its reason as the thread's last error.
HRESULT WriteByReplacing(const std::wstring& path,
                         const std::function<bool(const wchar_t* newFile)>& write);
