#include "panel/screen_grab.h"

#include "framework/handles.h"

namespace {

// Where a minimised window's client area lies once it is restored: its
// normal place (in work-area coordinates, which differ from the screen's when
// a taskbar sits at the top or left) less the borders of its style.
RECT RestoredClientArea(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(window, &placement);
    RECT area = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoW(::MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &monitor)) {
        ::OffsetRect(&area, monitor.rcWork.left - monitor.rcMonitor.left,
                     monitor.rcWork.top - monitor.rcMonitor.top);
    }
    RECT borders{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)) & ~WS_MINIMIZE;
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    ::AdjustWindowRectEx(&borders, style, FALSE, exStyle);
    return RECT{area.left - borders.left, area.top - borders.top, area.right - borders.right,
                area.bottom - borders.bottom};
}

}  // namespace

RECT ClientAreaOnScreen(HWND window) {
    if (::IsIconic(window)) return RestoredClientArea(window);
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{client.left, client.top};
    ::ClientToScreen(window, &origin);
    return RECT{origin.x, origin.y, origin.x + client.right - client.left,
                origin.y + client.bottom - client.top};
}

void GrabClientArea(HWND window, CBitmap& target) {
    HWND desktop = ::GetDesktopWindow();
    WindowDc screen(desktop);
    const RECT area = ClientAreaOnScreen(window);
    const POINT origin{area.left, area.top};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    target.DeleteObject();
    target.CreateCompatibleBitmap(screen.Get(), width, height);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    SelectGuard selected(memory.Get(), target.GetSafeHandle());
    ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), origin.x, origin.y, SRCCOPY);
}

CBitmap DuplicateBitmap(HBITMAP source) {
    CBitmap copy;
    BITMAP info{};
    if (::GetObjectW(source, sizeof info, &info) == 0) return copy;
    WindowDc screen(nullptr);
    copy.CreateCompatibleBitmap(screen.Get(), info.bmWidth, info.bmHeight);
    UniqueMemoryDc from(::CreateCompatibleDC(screen.Get()));
    UniqueMemoryDc to(::CreateCompatibleDC(screen.Get()));
    SelectGuard fromSelected(from.Get(), source);
    SelectGuard toSelected(to.Get(), copy.GetSafeHandle());
    ::BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY);
    return copy;
}
