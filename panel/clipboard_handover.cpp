#include "panel/clipboard_handover.h"

#include "framework/handles.h"
#include "framework/box_slot.h"
#include "panel/messages.h"

namespace {

// How long Copy and capture to clipboard wait for a clipboard that another
// program holds open: such programs let go within moments.
constexpr DWORD kClipboardPatienceMs = 1000;

}  // namespace

ClipboardHandover HandToClipboard(HWND owner, CBitmap bitmap) {
    if (bitmap.GetSafeHandle() == nullptr) return ClipboardHandover::kFailed;
    ClipboardSession clipboard(owner, kClipboardPatienceMs);
    if (!clipboard.IsOpen()) return ClipboardHandover::kBusy;
    ::EmptyClipboard();
    if (::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) == nullptr) {
        return ClipboardHandover::kFailed;
    }
    bitmap.Detach();
    return ClipboardHandover::kHanded;
}

void TellIfNotHanded(ClipboardHandover handover) {
    if (handover == ClipboardHandover::kBusy) TellUnlessABoxIsOpen(kClipboardBusyMessage);
    if (handover == ClipboardHandover::kFailed) TellUnlessABoxIsOpen(kClipboardFailedMessage);
}
