/*
 * Grabs the frame's client area with the program's own windows out of the way. Its visible
 * top-level windows are listed and hidden, then given time for what lay beneath to repaint. After
 * the grab they are shown again, in an order that ShowingAfterGrab decides from which one had the
 * foreground.
 */
#include "panel/hidden_grab.h"

#include <vector>

#include "capture/screen_grab.h"
#include "panel/rules/grab_showing.h"

namespace {

// Lets the system repaint what the hidden windows covered before the grab.
constexpr DWORD kWaitAfterHidingMs = 200;

// Keeps only the visible windows of this process, so windows that were already hidden stay hidden
// afterwards.
BOOL CALLBACK CollectOwnVisible(HWND window, LPARAM parameter) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId == ::GetCurrentProcessId() && ::IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    }
    return TRUE;
}

// The program's visible top-level windows, top of the z order first.
std::vector<HWND> OwnVisibleWindows() {
    std::vector<HWND> windows;
    ::EnumWindows(&CollectOwnVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// hidden and hadForeground share indices, so step.window indexes both. A window destroyed
// meanwhile is skipped. SW_SHOWNA shows a window without activating it; only a step not marked
// Quietly activates its window and brings it to the foreground.
void ShowAgainAfterGrab(const std::vector<HWND>& hidden, const std::vector<bool>& hadForeground) {
    for (const ShowStep& step : ShowingAfterGrab(hadForeground)) {
        HWND window = hidden[step.window];
        if (!::IsWindow(window)) continue;
        if (step.how == ShowAgain::Quietly) {
            ::ShowWindow(window, SW_SHOWNA);
        } else {
            ::ShowWindow(window, SW_SHOW);
            ::SetForegroundWindow(window);
        }
    }
}

}  // namespace

bool HasNoInside(HWND frame) {
    const RECT area = ClientAreaOnScreen(frame);
    return area.right <= area.left || area.bottom <= area.top;
}

bool GrabWithWindowsHidden(HWND frame, CBitmap& target, const std::function<void()>& whileHidden) {
    // Checked first, so a frame with no inside returns false with nothing hidden.
    if (HasNoInside(frame)) return false;
    HWND foreground = ::GetForegroundWindow();
    const std::vector<HWND> hidden = OwnVisibleWindows();
    std::vector<bool> hadForeground;
    for (HWND window : hidden) {
        hadForeground.push_back(window == foreground);
        ::ShowWindow(window, SW_HIDE);
    }
    ::Sleep(kWaitAfterHidingMs);
    const bool made = GrabClientArea(frame, target);
    if (made) whileHidden();
    // The windows are shown again whether or not the grab succeeded.
    ShowAgainAfterGrab(hidden, hadForeground);
    return made;
}
