/*
 * Keeps calling OpenClipboard, sleeping for whatever NextRetryDelayMs returns after each failure,
 * and gives up when it returns zero.
 */
#include "framework/clipboard_open.h"

#include "framework/rules/retry_delay.h"

bool OpenClipboardWithin(HWND owner, DWORD patienceMs) {
    const DWORD start = ::GetTickCount();  // differences stay right across its wrap
    // Counts from 1: it is the number of failures so far when the delay is asked for.
    for (std::uint32_t failedTries = 1;; ++failedTries) {
        if (::OpenClipboard(owner)) return true;
        const DWORD delay = NextRetryDelayMs(failedTries, ::GetTickCount() - start, patienceMs);
        if (delay == 0) return false;
        ::Sleep(delay);
    }
}
