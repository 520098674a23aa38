// Loading a system DLL that older Windows keeps in its side-by-side store.
#pragma once

#include <windows.h>

#include <string>

// The full path of the DLL in the folder, under the system's side-by-side
// store (%windir%\WinSxS), of the assembly that the active or default
// activation context redirects its name to; empty when none does.
std::wstring SideBySideLibraryPath(const wchar_t* fileName);

// The DLL by that path; null when there is none.
HMODULE LoadSideBySideLibrary(const wchar_t* fileName);

// The DLL from the system folder (LoadSystemLibrary) or, where it is not
// there (GDI+ on Windows XP), from the folder in the system's side-by-side
// store that the active or default activation context redirects its name to;
// always by a full path, never through the search path. Null when neither
// has it.
HMODULE LoadSystemOrSideBySideLibrary(const wchar_t* fileName);
