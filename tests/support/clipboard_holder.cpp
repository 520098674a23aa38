/*
 * The constructor starts a thread that opens the clipboard and reports whether it could, through
 * m_opened and an event, waiting up to 5 seconds for that report. The thread keeps the clipboard
 * open until m_release is set or holdMs passes. Release and the destructor set the event and join.
 */
#include "tests/support/clipboard_holder.h"

ClipboardHolder::ClipboardHolder(DWORD holdMs)
    : m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    const UniqueKernelHandle opened(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    m_thread = std::thread([this, holdMs, opened = opened.Get()] {
        // No owner window: the clipboard is held by this thread alone.
        const bool open = ::OpenClipboard(nullptr) != FALSE;
        m_opened = open;
        ::SetEvent(opened);
        // A failed open leaves nothing to close.
        if (!open) return;
        ::WaitForSingleObject(m_release.Get(), holdMs);
        ::CloseClipboard();
    });
    ::WaitForSingleObject(opened.Get(), 5000);
}

ClipboardHolder::~ClipboardHolder() {
    Release();
}

void ClipboardHolder::Release() {
    ::SetEvent(m_release.Get());
    if (m_thread.joinable()) m_thread.join();
}
