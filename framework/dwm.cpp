/*
 * Asks DWM for a window's drawn frame on systems that have it, and otherwise falls back to the
 * plain window rectangle.
 */
#include "framework/dwm.h"

#include "framework/system_library.h"

namespace {

// DWMWA_EXTENDED_FRAME_BOUNDS; spelt out because XP-era headers lack it.
constexpr DWORD kExtendedFrameBounds = 9;

using GetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// Null when dwmapi.dll or the function is missing.
GetWindowAttribute LoadGetWindowAttribute() {
    return LookUpFunction<GetWindowAttribute>(LoadSystemLibrary(L"dwmapi.dll"),
                                              "DwmGetWindowAttribute");
}

// A zeroed structure leaves 0 when GetVersionExW fails, which counts as pre-Vista.
DWORD MajorVersion() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)  // the major version is all that is asked
#endif
    ::GetVersionExW(&version);
    return version.dwMajorVersion;
}

}  // namespace

HRESULT QueryExtendedFrameBounds(HWND window, RECT* bounds) {
    // Looked up on the first call only, then kept.
    static const GetWindowAttribute getWindowAttribute = LoadGetWindowAttribute();
    if (getWindowAttribute == nullptr) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return getWindowAttribute(window, kExtendedFrameBounds, bounds, sizeof *bounds);
}

RECT VisibleBounds(HWND window) {
    RECT bounds{};
    // The version test comes first, so on earlier systems dwmapi.dll is never even loaded; a
    // failed query also falls back.
    if (MajorVersion() >= 6 && SUCCEEDED(QueryExtendedFrameBounds(window, &bounds))) return bounds;
    ::GetWindowRect(window, &bounds);
    return bounds;
}
