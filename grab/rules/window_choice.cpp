/*
 * Turns the windows found for --over-window into the one to use, or into a status and message that
 * end the command. The named phrase comes from WindowTitled or WindowWithHandle and is quoted as
 * it stands.
 */
#include "grab/rules/window_choice.h"

#include "grab/rules/grab_options.h"

namespace {

// A window as messages list it: its handle as HandleText writes it, then its process id.
std::wstring Identity(const FoundWindow& window) {
    return HandleText(window.handle) + L" (process " + std::to_wstring(window.processId) + L")";
}

}  // namespace

std::wstring WindowTitled(const std::wstring& title) {
    return L"titled \"" + title + L"\"";
}

std::wstring WindowWithHandle(std::uint64_t handle) {
    return L"with the handle " + HandleText(handle);
}

WindowChoice ChooseWindow(const std::vector<FoundWindow>& found, const std::wstring& named) {
    WindowChoice choice;
    if (found.empty()) {
        choice.status = kNoSuchWindow;
        choice.message = L"no visible top-level window " + named;
    } else if (found.size() > 1) {
        choice.status = kSeveralWindows;
        choice.message = std::to_wstring(found.size()) + L" visible windows " + named + L":";
        // Each listed window is followed by a comma, and the last comma is then turned into a
        // semicolon before the advice.
        for (const FoundWindow& window : found) choice.message += L" " + Identity(window) + L",";
        choice.message.back() = L';';
        choice.message += L" make the title unique, or choose one with --over-window-handle";
    } else if (found[0].minimised) {
        choice.status = kWindowMinimised;
        choice.message = L"the window " + named + L", " + Identity(found[0]) +
                         L", is minimised: restore it first";
    } else {
        choice.index = 0;
    }
    return choice;
}
