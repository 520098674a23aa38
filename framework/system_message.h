// The system's own words for an error code, for messages to the user.
#pragma once

#include <windows.h>

#include <string>

// The text FormatMessageW gives for a Win32 error code, without the line
// break it ends with; "system error N" when the system has no text for it.
std::wstring SystemMessage(DWORD error);

// The same for an HRESULT: a wrapped Win32 error (HRESULT_FROM_WIN32) as that
// error, any other result as itself.
std::wstring SystemMessageForResult(HRESULT result);
