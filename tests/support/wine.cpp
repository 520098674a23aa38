/*
 * Detects Wine by looking up the wine_get_version export in the loaded ntdll, without calling it.
 */
#include "tests/support/wine.h"

#include <windows.h>

#include "framework/system_library.h"

bool RunsUnderWine() {
    using GetVersion = const char*(CDECL*)();
    return LookUpFunction<GetVersion>(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") !=
           nullptr;
}
