/*
 * Reads display facts from a screen DC, and uses GetDpiForWindow when the system has it, looked up
 * once.
 */
#include "framework/display_metrics.h"

#include "framework/handles.h"
#include "framework/system_library.h"

int SystemDpi() {
    WindowDc screen(nullptr);
    const int dpi = screen.Get() != nullptr ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    // A DC that fails or reports 0 gives the default 96.
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // user32.dll is loaded in any windowed program, so GetModuleHandleW finds it without loading.
    static const auto getDpiForWindow = LookUpFunction<GetDpiForWindowFunction>(
        ::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        // A 0 from the function means no DPI was found, so the system's value is used.
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

int ScreenBitsPerPixel() {
    WindowDc screen(nullptr);
    // For example, 32 bits in 1 plane give 32.
    return ::GetDeviceCaps(screen.Get(), BITSPIXEL) * ::GetDeviceCaps(screen.Get(), PLANES);
}
