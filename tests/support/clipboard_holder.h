// Another program's hold on the clipboard, as clipboard managers and remote
// desktop clients take it: the clipboard opened on a thread of its own and
// kept open for a while, so that nobody else can open it meanwhile.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

#include "framework/handles.h"

class ClipboardHolder {
public:
    // Opens the clipboard and keeps it open for holdMs or until Release.
    explicit ClipboardHolder(DWORD holdMs);
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    // Whether the clipboard could be opened at all.
    bool Holding() const { return m_opened; }
    // Closes the clipboard now and waits until it is closed.
    void Release();

private:
    UniqueKernelHandle m_release;
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};
