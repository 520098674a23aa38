#include "tests/tooltips/tip_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/input.h"
#include "tests/support/screen.h"

namespace {

struct TipSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchVisibleTip(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<TipSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (owner == search->processId && ::IsWindowVisible(window) &&
        std::wstring(className) == L"tooltips_class32") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void RestMouseOn(POINT at) {
    MoveMouseTo(POINT{at.x - 3, at.y - 2});
    PumpFor(50);
    MoveMouseTo(at);
}

POINT CentreOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND VisibleTip(DWORD processId) {
    TipSearch search{processId, nullptr};
    ::EnumWindows(&MatchVisibleTip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

POINT EmptySpotOf(HWND panel) {
    RECT client{};
    ::GetClientRect(panel, &client);
    POINT spot{client.right - 3, client.bottom - 3};
    EXPECT_EQ(::ChildWindowFromPointEx(panel, spot, CWP_SKIPINVISIBLE), panel);
    ::ClientToScreen(panel, &spot);
    return spot;
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT WorkAreaAt(POINT point) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}
