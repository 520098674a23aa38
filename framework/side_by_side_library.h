// Loading a system DLL that older Windows keeps in its side-by-side store.
#pragma once

#include <windows.h>

// The DLL from the system folder (LoadSystemLibrary) or, where it is not
// there (GDI+ on Windows XP), from the folder in the system's side-by-side
// store that the active or default activation context redirects its name to;
// always by a full path, never through the search path. Null when neither
// has it.
HMODULE LoadSystemOrSideBySideLibrary(const wchar_t* fileName);
