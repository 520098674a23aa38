#include "capture/screen_grab.h"

#include <utility>

#include "capture/grab_test_seam.h"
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

// Copies the screen area at `origin` into the DC's bitmap. Only the part on
// the screens is copied, the rest is black: a source reaching past the
// screens copies nothing at all on some systems (Wine).
bool CopyFromScreens(HDC memory, HDC screen, POINT origin, int width, int height) {
    // An empty area has nothing to copy (and some systems call that a failure).
    if (width <= 0 || height <= 0) return true;
    const RECT wanted{origin.x, origin.y, origin.x + width, origin.y + height};
    const RECT screens{
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
        ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown{};
    const bool any = ::IntersectRect(&shown, &wanted, &screens) != FALSE;
    if ((!any || !::EqualRect(&shown, &wanted)) &&
        !::PatBlt(memory, 0, 0, width, height, BLACKNESS)) {
        return false;
    }
    if (!any) return true;
    return ::BitBlt(memory, shown.left - origin.x, shown.top - origin.y, shown.right - shown.left,
                    shown.bottom - shown.top, screen, shown.left, shown.top, SRCCOPY) != FALSE;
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

bool GrabClientArea(HWND window, CBitmap& target) {
    HWND desktop = ::GetDesktopWindow();
    WindowDc screen(desktop);
    const RECT area = ClientAreaOnScreen(window);
    const POINT origin{area.left, area.top};
    const int width = GrabWidthToAskFor(area.right - area.left);
    const int height = area.bottom - area.top;
    // Nothing to grab: refused before any bitmap is asked for.
    if (width <= 0 || height <= 0) return false;

    CBitmap grabbed;
    if (!grabbed.CreateCompatibleBitmap(screen.Get(), width, height)) return false;
    {
        UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
        if (!memory) return false;
        SelectGuard selected(memory.Get(), grabbed.GetSafeHandle());
        if (!CopyFromScreens(memory.Get(), screen.Get(), origin, width, height)) return false;
    }
    target = std::move(grabbed);
    return true;
}

CBitmap DuplicateBitmap(HBITMAP source) {
    BITMAP info{};
    if (::GetObjectW(source, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) {
        return CBitmap();
    }
    WindowDc screen(nullptr);
    CBitmap copy;
    if (!copy.CreateCompatibleBitmap(screen.Get(), info.bmWidth, info.bmHeight)) return copy;
    UniqueMemoryDc from(::CreateCompatibleDC(screen.Get()));
    UniqueMemoryDc to(::CreateCompatibleDC(screen.Get()));
    if (!from || !to) return CBitmap();
    SelectGuard fromSelected(from.Get(), source);
    SelectGuard toSelected(to.Get(), copy.GetSafeHandle());
    if (!::BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY)) {
        return CBitmap();
    }
    return copy;
}
