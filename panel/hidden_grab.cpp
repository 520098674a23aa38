#include "panel/hidden_grab.h"

#include "capture/screen_grab.h"
#include "panel/rules/grab_showing.h"

namespace {

// Lets the system repaint what the hidden windows covered before the grab.
constexpr DWORD kWaitAfterHidingMs = 200;

bool IsOwnWindowActive() {
    DWORD processId = 0;
    HWND foreground = ::GetForegroundWindow();
    if (foreground != nullptr) ::GetWindowThreadProcessId(foreground, &processId);
    return processId == ::GetCurrentProcessId();
}

// Hides what is visible and tells what was, for ShowAfterGrab.
WindowsBeforeGrab HideForGrab(HWND frame, HWND panel) {
    WindowsBeforeGrab before;
    before.frameVisible = ::IsWindowVisible(frame) != FALSE;
    before.panelVisible = ::IsWindowVisible(panel) != FALSE;
    before.ownWindowActive = IsOwnWindowActive();
    if (before.frameVisible) ::ShowWindow(frame, SW_HIDE);
    if (before.panelVisible) ::ShowWindow(panel, SW_HIDE);
    ::Sleep(kWaitAfterHidingMs);
    return before;
}

void ShowAgainAs(HWND window, ShowAgain showing) {
    if (showing == ShowAgain::Stay) return;
    ::ShowWindow(window, showing == ShowAgain::Activating ? SW_SHOW : SW_SHOWNA);
}

// The panel, shown last, is the active window afterwards when the program
// was active before; otherwise the foreground stays where the user has it.
void ShowAfterGrab(HWND frame, HWND panel, const WindowsBeforeGrab& before) {
    const ShowingAfterGrab showing = ShowingAfterGrabFor(before);
    ShowAgainAs(frame, showing.frame);
    ShowAgainAs(panel, showing.panel);
}

}  // namespace

bool GrabWithWindowsHidden(HWND frame, HWND panel, CBitmap& target,
                           const std::function<void()>& whileHidden) {
    const WindowsBeforeGrab before = HideForGrab(frame, panel);
    const bool made = GrabClientArea(frame, target);
    if (made) whileHidden();
    ShowAfterGrab(frame, panel, before);
    return made;
}
