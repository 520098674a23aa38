#include "framework/dwm.h"

#include <string>

namespace {

// DWMWA_EXTENDED_FRAME_BOUNDS; spelt out because XP-era headers lack it.
constexpr DWORD kExtendedFrameBounds = 9;

using GetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

GetWindowAttribute LoadGetWindowAttribute() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\dwmapi.dll";
    // Kept for the life of the process, like an import.
    HMODULE dwmapi = ::LoadLibraryExW(path.c_str(), nullptr, 0);
    if (dwmapi == nullptr) return nullptr;
    return reinterpret_cast<GetWindowAttribute>(
        reinterpret_cast<void*>(::GetProcAddress(dwmapi, "DwmGetWindowAttribute")));
}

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
    static const GetWindowAttribute getWindowAttribute = LoadGetWindowAttribute();
    if (getWindowAttribute == nullptr) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return getWindowAttribute(window, kExtendedFrameBounds, bounds, sizeof *bounds);
}

RECT VisibleBounds(HWND window) {
    RECT bounds{};
    if (MajorVersion() >= 6 && SUCCEEDED(QueryExtendedFrameBounds(window, &bounds))) return bounds;
    ::GetWindowRect(window, &bounds);
    return bounds;
}
