/*
 * Puts a bitmap on the clipboard and reports kHanded, kBusy or kFailed. TellIfNotHanded turns the
 * last two into a message box for the user.
 */
#include "panel/clipboard_handover.h"

#include "framework/handles.h"
#include "framework/box_slot.h"
#include "panel/messages.h"

ClipboardHandover HandToClipboard(HWND owner, CBitmap bitmap, DWORD patienceMs,
                                  const std::function<bool()>& stillWanted) {
    if (bitmap.GetSafeHandle() == nullptr) return ClipboardHandover::kFailed;
    ClipboardSession clipboard(owner, patienceMs);
    if (!clipboard.IsOpen()) return ClipboardHandover::kBusy;
    // This is checked only once the clipboard is open, since opening may have taken up to
    // patienceMs.
    if (stillWanted && !stillWanted()) return ClipboardHandover::kFailed;
    ::EmptyClipboard();
    if (::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) == nullptr) {
        return ClipboardHandover::kFailed;
    }
    // The bitmap is detached only after SetClipboardData accepts it. On every earlier return the
    // CBitmap still holds it.
    bitmap.Detach();
    return ClipboardHandover::kHanded;
}

void TellIfNotHanded(ClipboardHandover handover) {
    if (handover == ClipboardHandover::kBusy) TellUnlessABoxIsOpen(kClipboardBusyMessage);
    if (handover == ClipboardHandover::kFailed) TellUnlessABoxIsOpen(kClipboardFailedMessage);
}
