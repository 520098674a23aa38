/*
 * Handles the frame's arrow keys. It maps the key to an Arrow and reads Ctrl and Shift, then
 * passes the window rectangle and the system's tracking limits to the pure rule. It moves the
 * window only when the rule returns a new rectangle.
 */
#include "frame/frame_keys.h"

#include <optional>

#include "frame/rules/frame_keys.h"

namespace {

std::optional<Arrow> ArrowOf(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return Arrow::Left;
        case VK_RIGHT:
            return Arrow::Right;
        case VK_UP:
            return Arrow::Up;
        case VK_DOWN:
            return Arrow::Down;
        default:
            return std::nullopt;
    }
}

bool IsDown(int key) {
    // The high bit of GetKeyState is set when the key was down as of the message being handled.
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The limits of the system's own sizing loop; the frame sets no others.
SizeLimits FrameSizeLimits() {
    return {::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK),
            ::GetSystemMetrics(SM_CXMAXTRACK), ::GetSystemMetrics(SM_CYMAXTRACK)};
}

}  // namespace

bool MoveOrSizeByKey(HWND frame, const MSG& key, bool holdingImage) {
    if (key.message != WM_KEYDOWN || key.hwnd != frame) return false;
    const std::optional<Arrow> arrow = ArrowOf(key.wParam);
    if (!arrow) return false;
    // The arrow is still reported as handled, so the dialog does not act on it while the frame is
    // maximised or minimised.
    if (::IsZoomed(frame) || ::IsIconic(frame)) return true;
    RECT window{};
    ::GetWindowRect(frame, &window);
    const auto after = FrameRectAfterKey({window.left, window.top, window.right, window.bottom},
                                         {*arrow, IsDown(VK_CONTROL), IsDown(VK_SHIFT)},
                                         FrameSizeLimits(), holdingImage);
    // No new rectangle (sizing refused, or already at a limit) still counts as handled.
    if (!after) return true;
    ::SetWindowPos(frame, nullptr, after->left, after->top, after->right - after->left,
                   after->bottom - after->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
