/*
 * Finds the window that --over-window or --over-window-handle names and measures its client area
 * on the screen. AreaOfNamedWindow searches by title when one was given and by handle otherwise.
 * It passes the list to ChooseWindow and reads the client area only of the window chosen. Each
 * window found is described by its handle, process id and minimised state, so the choosing rules
 * need no Windows types.
 */
#include "grab/window_finder.h"

#include <cstdint>
#include <vector>

#include "capture/screen_grab.h"

namespace {

FoundWindow Describe(HWND window) {
    FoundWindow found;
    // The handle is kept as an integer; AreaOfNamedWindow casts it back to HWND to measure the
    // window.
    found.handle = reinterpret_cast<std::uintptr_t>(window);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    found.processId = processId;
    found.minimised = ::IsIconic(window) != FALSE;
    return found;
}

// The title as the system keeps it, read without sending the window a
// message, so a window that hangs cannot hang the grab. One character more
// than wanted tells a longer title apart.
bool HasTitle(HWND window, const std::wstring& title) {
    // Looking for "Report" (6 characters), the buffer holds 8 including the terminator. A window
    // titled "Reports" then returns length 7 and is rejected. The compare is still needed, because
    // an equal length alone is not a match.
    std::wstring text(title.size() + 2, L'\0');
    const int length = ::InternalGetWindowText(window, &text[0], static_cast<int>(text.size()));
    return length >= 0 && static_cast<size_t>(length) == title.size() &&
           text.compare(0, title.size(), title) == 0;
}

struct TitleSearch {
    const std::wstring* title;
    std::vector<FoundWindow> found;
};

// EnumWindows calls this for each top-level window and passes the search through the LPARAM.
// Returning TRUE keeps the enumeration going, so every match is collected.
BOOL CALLBACK CollectTitled(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<TitleSearch*>(parameter);
    if (::IsWindowVisible(window) && HasTitle(window, *search->title)) {
        search->found.push_back(Describe(window));
    }
    return TRUE;
}

// The visible top-level windows whose title is exactly the text, in the
// system's z order.
std::vector<FoundWindow> FindWindowsTitled(const std::wstring& title) {
    TitleSearch search{&title, {}};
    ::EnumWindows(&CollectTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible top-level window of the handle, or nothing.
std::vector<FoundWindow> FindWindowWithHandle(std::uint64_t handle) {
    // A value too wide for this build's pointers cannot be a handle, so it is refused before the
    // cast would cut it short.
    if (handle > UINTPTR_MAX) return {};
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    // The window must be live, its own root (so a child window's handle is not taken) and visible.
    // A handle of 0 fails IsWindow and finds nothing.
    if (!::IsWindow(window) || ::GetAncestor(window, GA_ROOT) != window ||
        !::IsWindowVisible(window)) {
        return {};
    }
    return {Describe(window)};
}

}  // namespace

WindowArea AreaOfNamedWindow(const GrabOptions& options) {
    // A non-empty title wins; otherwise the handle is looked up.
    const bool byTitle = !options.overWindowTitle.empty();
    const std::vector<FoundWindow> found = byTitle ? FindWindowsTitled(options.overWindowTitle)
                                                   : FindWindowWithHandle(options.overWindowHandle);
    const WindowChoice choice =
        ChooseWindow(found, byTitle ? WindowTitled(options.overWindowTitle)
                                    : WindowWithHandle(options.overWindowHandle));
    WindowArea area;
    // ChooseWindow's status and message are passed on unchanged, and client stays all zero.
    if (choice.index < 0) {
        area.outcome = Failed(choice.status, choice.message);
        return area;
    }
    const FoundWindow& window = found[static_cast<size_t>(choice.index)];
    const RECT client =
        ClientAreaOnScreen(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window.handle)));
    // RECT edges become a corner and a size: left 100 and right 900 give x 100 and width 800.
    area.client = {client.left, client.top, client.right - client.left, client.bottom - client.top};
    // A refused area is still returned with its measured size, which the message quotes.
    if (area.client.width <= 0 || area.client.height <= 0) {
        area.outcome = Failed(kRectRefused, L"the window " + HandleText(window.handle) +
                                                L" has no inside (its client area is " +
                                                SizeText(area.client.width, area.client.height) +
                                                L"): there is nothing to grab");
    }
    return area;
}
