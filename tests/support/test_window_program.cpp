// A window of its own process for tests that look for windows by title: its
// client area lies where it is told and shows the backdrop pattern of a seed
// (Backdrop::Pattern, in screen coordinates), so a grab of it can be checked
// pixel by pixel. Started by TestWindow (tests/support/test_window.h):
//   test_window.exe X Y WIDTH HEIGHT SEED MINIMISED TITLE
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <string>

#include "tests/support/backdrop.h"
#include "tests/support/test_window.h"

namespace {

std::uint32_t g_seed = 0;

void Paint(HWND window, HDC dc) {
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    PaintPattern(dc, g_seed, origin, client.right, client.bottom);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            Paint(window, dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count != 8) return 2;
    RECT wanted{};
    wanted.left = _wtoi(arguments[1]);
    wanted.top = _wtoi(arguments[2]);
    wanted.right = wanted.left + _wtoi(arguments[3]);
    wanted.bottom = wanted.top + _wtoi(arguments[4]);
    g_seed = static_cast<std::uint32_t>(_wtoi(arguments[5]));
    const bool minimised = _wtoi(arguments[6]) != 0;
    const std::wstring title = arguments[7];
    ::LocalFree(arguments);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kTestWindowClass;
    ::RegisterClassExW(&windowClass);

    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    RECT outer = wanted;
    ::AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    HWND window = ::CreateWindowExW(0, kTestWindowClass, title.c_str(), kStyle, outer.left,
                                    outer.top, outer.right - outer.left, outer.bottom - outer.top,
                                    nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 3;
    ::ShowWindow(window, minimised ? SW_SHOWMINNOACTIVE : SW_SHOW);
    ::UpdateWindow(window);

    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
