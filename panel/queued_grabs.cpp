#include "panel/queued_grabs.h"

#include "res/resource.h"

namespace {

// As the message map routes it: the command's id with code 0, whatever the
// control handle.
bool IsGrabToClipboard(const MSG& message) {
    return LOWORD(message.wParam) == IDC_CAPTURE_TO_CLIPBOARD && HIWORD(message.wParam) == 0;
}

}  // namespace

bool TakeQueuedGrabsOff(HWND panel) {
    bool took = false;
    MSG next{};
    // Only this thread takes messages off its queue, and posted ones join at
    // the back: the command looked at is the one then removed.
    while (::PeekMessageW(&next, panel, WM_COMMAND, WM_COMMAND, PM_NOREMOVE | PM_NOYIELD) &&
           IsGrabToClipboard(next)) {
        ::PeekMessageW(&next, panel, WM_COMMAND, WM_COMMAND, PM_REMOVE | PM_NOYIELD);
        took = true;
    }
    return took;
}
