/*
 * Scans every top-level window for operation panels. A window qualifies when its class and caption
 * match the panel's, its owner's class and caption match the frame's, owner and panel share one
 * process, and the expected buttons are its children. EnumWindows calls CollectPanel for each
 * window, which appends the qualifying ones to the vector passed through lParam. The list is then
 * sorted by process id.
 */
#include "grab/panel_finder.h"

#include <algorithm>
#include <string>

#include "res/window_names.h"

namespace {

// Reads at most 63 characters plus the terminator. When GetClassNameW fails it returns 0, so the
// result is empty and matches no class name.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    const int length = ::GetClassNameW(window, name, 64);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

// GetWindowTextW reads another process's caption without sending it a
// message, so a hung program cannot stall the search.
std::wstring CaptionOf(HWND window) {
    wchar_t text[64] = {};
    const int length = ::GetWindowTextW(window, text, 64);
    return std::wstring(text, length > 0 ? static_cast<size_t>(length) : 0);
}

bool IsDialogCaptioned(HWND window, const wchar_t* caption) {
    return ClassOf(window) == kDialogClass && CaptionOf(window) == caption;
}

DWORD ProcessOf(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

// A button child of the panel whose type (BS_TYPEMASK) passes the test.
template <class TypeTest>
bool HasButton(HWND panel, int id, TypeTest typeTest) {
    HWND control = ::GetDlgItem(panel, id);
    // The class compare ignores case. A missing control, or one of another class, fails before its
    // style is read.
    if (control == nullptr || _wcsicmp(ClassOf(control).c_str(), L"Button") != 0) return false;
    // Only the BS_TYPEMASK bits reach the test, so a button carrying other style bits still
    // passes.
    return typeTest(static_cast<LONG>(::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK));
}

bool HasPanelControls(HWND panel) {
    // Every listed push button must exist with a push-button type, and IDC_RIGHT_POS must be a
    // check box. The first miss rejects the window.
    for (const int id : kPanelPushButtons) {
        if (!HasButton(panel, id, [](LONG type) {
                return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
            })) {
            return false;
        }
    }
    return HasButton(panel, IDC_RIGHT_POS,
                     [](LONG type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; });
}

bool IsTessarinPanel(HWND window) {
    if (!IsDialogCaptioned(window, kPanelCaption)) return false;
    // The owner, not the parent, links the panel to its frame; a panel with no owner is rejected.
    HWND owner = ::GetWindow(window, GW_OWNER);
    // The same-process test keeps a panel from matching a like-named frame of another program.
    // Controls are looked at only when every earlier test passed.
    return owner != nullptr && IsDialogCaptioned(owner, kFrameCaption) &&
           ProcessOf(owner) == ProcessOf(window) && HasPanelControls(window);
}

BOOL CALLBACK CollectPanel(HWND window, LPARAM lParam) {
    if (IsTessarinPanel(window)) {
        reinterpret_cast<std::vector<FoundPanel>*>(lParam)->push_back({ProcessOf(window), window});
    }
    // Returning TRUE keeps EnumWindows going, so every matching window is collected, not only the
    // first.
    return TRUE;
}

}  // namespace

std::vector<FoundPanel> FindTessarinPanels() {
    std::vector<FoundPanel> panels;
    ::EnumWindows(&CollectPanel, reinterpret_cast<LPARAM>(&panels));
    // std::sort is not stable, so several panels of one process may come in either order.
    std::sort(panels.begin(), panels.end(),
              [](const FoundPanel& a, const FoundPanel& b) { return a.processId < b.processId; });
    return panels;
}
