#include "tests/support/clipboard_holder.h"

ClipboardHolder::ClipboardHolder(DWORD holdMs)
    : m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([this, holdMs, opened] {
        // No owner window: the clipboard is held by this thread alone.
        const bool open = ::OpenClipboard(nullptr) != FALSE;
        m_opened = open;
        ::SetEvent(opened);
        if (!open) return;
        ::WaitForSingleObject(m_release, holdMs);
        ::CloseClipboard();
    });
    ::WaitForSingleObject(opened, 5000);
    ::CloseHandle(opened);
}

ClipboardHolder::~ClipboardHolder() {
    Release();
    ::CloseHandle(m_release);
}

void ClipboardHolder::Release() {
    ::SetEvent(m_release);
    if (m_thread.joinable()) m_thread.join();
}
