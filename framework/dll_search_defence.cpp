/*
 * Tries SetDefaultDllDirectories first and otherwise SetDllDirectoryW, both looked up at run time.
 */
#include "framework/dll_search_defence.h"

#include <windows.h>

#include "framework/system_library.h"

void RestrictDllSearchToSystem() {
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    const auto setDefault =
        LookUpFunction<SetDefaultDirectories>(kernel, "SetDefaultDllDirectories");
    // Falls through when the function is missing or its call fails.
    if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    using SetDirectory = BOOL(WINAPI*)(LPCWSTR);
    const auto setDirectory = LookUpFunction<SetDirectory>(kernel, "SetDllDirectoryW");
    // An empty string takes the current directory out of the search order.
    if (setDirectory != nullptr) setDirectory(L"");
}
