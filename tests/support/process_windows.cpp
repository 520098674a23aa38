/*
 * Finds top-level windows of another process by enumerating every top-level window and keeping
 * those that pass a WindowMatch filter; the other lookups narrow that list or take its first
 * entry. Text is read with a timed message, so a hung window gives empty text instead of blocking
 * the test.
 */
#include "tests/support/process_windows.h"

#include <algorithm>

#include "frame/size_label_class.h"

namespace {

struct WindowSearch {
    DWORD processId;
    const WindowMatch* match;
    std::vector<HWND> found;
};

// Tests the process first, then visibility, class and caption, skipping each null filter field.
// Returns TRUE every time, so enumeration covers all windows.
BOOL CALLBACK CollectMatching(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId) return TRUE;
    const WindowMatch& match = *search->match;
    if (match.visibleOnly && !::IsWindowVisible(window)) return TRUE;
    if (match.className != nullptr && WindowClassName(window) != match.className) return TRUE;
    if (match.caption != nullptr && WindowText(window) != match.caption) return TRUE;
    search->found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOfProcess(DWORD processId, const WindowMatch& match) {
    WindowSearch search{processId, &match, {}};
    ::EnumWindows(&CollectMatching, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindWindowOfProcess(DWORD processId, const WindowMatch& match) {
    const std::vector<HWND> found = WindowsOfProcess(processId, match);
    return found.empty() ? nullptr : found.front();
}

std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    std::vector<HWND> windows = WindowsOfProcess(processId, WindowMatch{nullptr, nullptr, true});
    windows.erase(
        std::remove_if(windows.begin(), windows.end(),
                       [](HWND window) { return WindowClassName(window) == kSizeLabelClass; }),
        windows.end());
    return windows;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    return FindWindowOfProcess(processId, WindowMatch{className, caption, false});
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          2000, &copied);
    // copied is the character count SendMessageTimeoutW stores, and stays 0 when the window does
    // not answer within 2 s.
    return std::wstring(text, copied);
}

std::wstring WindowClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    // A failed GetClassNameW returns 0 and gives an empty name.
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

bool IsLayered(HWND window) {
    return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}
