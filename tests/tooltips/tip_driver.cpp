/*
 * Drives the real mouse and reads window and monitor geometry so a test can bring up a button's
 * tip as a user would and then find that process's visible tooltips_class32 window.
 */
#include "tests/tooltips/tip_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/input.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen.h"

void RestMouseOn(POINT at) {
    // The first move lands a few pixels up and left, so the second is a real movement onto the
    // point even when the pointer already sat there.
    MoveMouseTo(POINT{at.x - 3, at.y - 2});
    PumpFor(50);
    MoveMouseTo(at);
}

POINT CentreOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // For example, rect (10, 20, 110, 60) gives (60, 40).
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND VisibleTip(DWORD processId) {
    return FindWindowOfProcess(processId, WindowMatch{L"tooltips_class32", nullptr, true});
}

POINT EmptySpotOf(HWND panel) {
    RECT client{};
    ::GetClientRect(panel, &client);
    POINT spot{client.right - 3, client.bottom - 3};
    // This check is non-fatal: the spot is returned even when a control covers the corner.
    EXPECT_EQ(::ChildWindowFromPointEx(panel, spot, CWP_SKIPINVISIBLE), panel);
    ::ClientToScreen(panel, &spot);
    return spot;
}

void ActivatePanelAt(HWND panel, POINT emptySpot) {
    MoveMouseTo(emptySpot);
    PumpFor(50);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == panel; }, 3000));
}

RECT WorkAreaAt(POINT point) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}
