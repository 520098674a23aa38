/*
 * Moves a window, keeping its size, so it is centred over its owner or its monitor's work area,
 * then clamped into that work area.
 */
#include "framework/window_placement.h"

#include <algorithm>

namespace {

LONG CentredStart(LONG areaStart, LONG areaEnd, LONG size) {
    // Area 0..1000 and size 400 give 300; a size of 1200 gives -100.
    return areaStart + (areaEnd - areaStart - size) / 2;
}

LONG KeptInside(LONG start, LONG size, LONG areaStart, LONG areaEnd) {
    // With start 900, size 400 and area 0..1000, min gives 600; max then wins for a window wider
    // than the area, pinning it to the left edge.
    return std::max(areaStart, std::min(start, areaEnd - size));
}

}  // namespace

void CenterWindowOverOwner(HWND window) {
    RECT windowRect{};
    ::GetWindowRect(window, &windowRect);
    const LONG width = windowRect.right - windowRect.left;
    const LONG height = windowRect.bottom - windowRect.top;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;

    RECT area = work;
    HWND owner = ::GetWindow(window, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    }
    const LONG x =
        KeptInside(CentredStart(area.left, area.right, width), width, work.left, work.right);
    const LONG y =
        KeptInside(CentredStart(area.top, area.bottom, height), height, work.top, work.bottom);
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
