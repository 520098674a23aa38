// Text for the standard streams of a console program: UTF-16 to a console,
// UTF-8 to a file or a pipe.
#pragma once

#include <windows.h>

#include <string>

// stream: STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
void WriteText(DWORD stream, const std::wstring& text);
