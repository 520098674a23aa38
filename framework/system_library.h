// Loading a system DLL that older Windows may lack.
#pragma once

#include <windows.h>

// The DLL of this file name from the system folder, by its full path only,
// never from the program's folder (where a planted copy could wait); null
// when it is not there. Kept loaded for the life of the process, like an
// import. Works on Windows XP, which lacks LOAD_LIBRARY_SEARCH_SYSTEM32.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

// A function of a module by name, as the type it is called through; null
// when the module or the function is missing.
template <class Function>
Function LookUpFunction(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}
