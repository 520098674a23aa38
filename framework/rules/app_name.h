// The application name that a program's file path gives: pure text rule,
// free of Windows headers.
#pragma once

#include <string>
#include <string_view>

// The file name without folders and without its last extension:
// "C:\\a.b\\Tool.exe" gives "Tool", "Tool" gives "Tool".
std::wstring AppNameFromPath(std::wstring_view path);
