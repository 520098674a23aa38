#include "grab/clipboard_watch.h"

#include <algorithm>

#include "capture/screen_grab.h"
#include "framework/system_library.h"

namespace {

// How often the clipboard is looked at: with a listener only as a safety
// net, without one this is how soon a change is seen.
constexpr DWORD kLookWithListenerMs = 100;
constexpr DWORD kLookWithoutListenerMs = 20;

bool GrabIsOnClipboard(HWND panel, DWORD startSequence) {
    return ::GetClipboardSequenceNumber() != startSequence && ::GetClipboardOwner() == panel &&
           ::GetOpenClipboardWindow() != panel && ::IsClipboardFormatAvailable(CF_BITMAP);
}

void HandlePendingMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace

ClipboardWatch::ClipboardWatch()
    : m_startSequence(::GetClipboardSequenceNumber()),
      m_window(::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr)) {
    // Looked up at run time: Windows XP has neither function.
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const auto addListener = LookUpFunction<ListenerCall>(user32, "AddClipboardFormatListener");
    const auto removeListener =
        LookUpFunction<ListenerCall>(user32, "RemoveClipboardFormatListener");
    if (m_window && addListener != nullptr && removeListener != nullptr &&
        addListener(m_window.Get())) {
        m_removeListener = removeListener;
    }
}

ClipboardWatch::~ClipboardWatch() {
    if (m_removeListener != nullptr) m_removeListener(m_window.Get());
}

ClipboardWatch::TakenGrab ClipboardWatch::TakeGrab(const SentGrab& sent, DWORD timeoutMs) const {
    const DWORD lookEvery =
        m_removeListener != nullptr ? kLookWithListenerMs : kLookWithoutListenerMs;
    const DWORD start = ::GetTickCount();  // differences stay right across its wrap
    DWORD passedOver = m_startSequence;    // the last change found not to be ours
    TakenGrab taken;
    for (;;) {
        const DWORD sequence = ::GetClipboardSequenceNumber();
        if (sequence != passedOver && GrabIsOnClipboard(sent.panel, m_startSequence)) {
            // Looked at again once open: it may have changed in between.
            const ClipboardSession clipboard(m_window.Get());
            if (!clipboard.IsOpen()) {
                taken.outcome = Outcome::kHeldOpen;
            } else if (::GetClipboardOwner() == sent.panel) {
                const auto grabbed = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
                BITMAP info{};
                if (grabbed != nullptr && ::GetObjectW(grabbed, sizeof info, &info) != 0 &&
                    (info.bmWidth != sent.frameSize.cx || info.bmHeight != sent.frameSize.cy)) {
                    passedOver = sequence;
                } else if (grabbed != nullptr) {
                    taken.picture = DuplicateBitmap(grabbed);
                }
                if (taken.picture.GetSafeHandle() != nullptr) {
                    taken.outcome = Outcome::kTaken;
                    return taken;
                }
            }
        }
        // The panel goes with its program: a check for when the process
        // could not be opened.
        if (!::IsWindow(sent.panel)) {
            taken.outcome = Outcome::kProgramEnded;
            return taken;
        }
        const DWORD waited = ::GetTickCount() - start;
        if (waited >= timeoutMs) {
            // The panel could not put it there while another program held it.
            if (taken.outcome == Outcome::kRanOut && HeldOpenByAnother(sent.panel)) {
                taken.outcome = Outcome::kHeldOpen;
            }
            return taken;
        }
        const DWORD handles = sent.program != nullptr ? 1 : 0;
        const DWORD woken = ::MsgWaitForMultipleObjects(
            handles, &sent.program, FALSE, std::min(timeoutMs - waited, lookEvery), QS_ALLINPUT);
        if (handles != 0 && woken == WAIT_OBJECT_0) {
            taken.outcome = Outcome::kProgramEnded;
            return taken;
        }
        HandlePendingMessages();
    }
}

bool ClipboardWatch::HeldOpenByAnother(HWND panel) const {
    if (::GetOpenClipboardWindow() == panel) return false;
    const ClipboardSession clipboard(m_window.Get());
    return !clipboard.IsOpen();
}
