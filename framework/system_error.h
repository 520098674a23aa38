// The system's own words for an error code, as FormatMessageW gives them.
#pragma once

#include <windows.h>

#include <string>

// The text of a Win32 error code or an HRESULT (an HRESULT that wraps a Win32
// error reads as that error), without the trailing line break. Empty when the
// system has no text for the code.
std::wstring SystemErrorText(HRESULT code);

// The same, or the code itself after the label ("system error 0x80004005")
// when the system has no text for it: never an empty reason.
std::wstring SystemErrorTextOrCode(HRESULT code, const wchar_t* codeLabel = L"system error ");
