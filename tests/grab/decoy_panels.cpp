/*
 * Creates windows in this process, each of which differs from the program's operation panel in one
 * way, and counts the grab commands that reach them. Every window goes through Make, which records
 * it in m_windows. MakeDecoy also records the decoy, adds panel-like buttons when asked, and
 * subclasses the decoy with DecoyProc. DecoyProc finds its DecoyPanels object through a window
 * property that is set before the subclassing.
 */
#include "tests/grab/decoy_panels.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

constexpr wchar_t kOwnerProperty[] = L"TessarinGrabDecoy";

}  // namespace

DecoyPanels::DecoyPanels(HWND otherProcessFrame) {
    // This decoy has no owner at all.
    MakeDecoy(nullptr, true, false);
    if (otherProcessFrame != nullptr) MakeDecoy(otherProcessFrame, true, false);
    // This fake frame has the dialog class and the frame caption. It owns two decoys: one with no
    // controls, and one with a push button where the check box belongs.
    HWND fakeFrame = Make(kDialogClass, kFrameCaption, nullptr);
    MakeDecoy(fakeFrame, false, false);
    MakeDecoy(fakeFrame, true, true);
    MakeDecoy(Make(kDialogClass, L"Tessarin Viewer", nullptr), true, false);
    MakeDecoy(Make(L"STATIC", kFrameCaption, nullptr), true, false);
}

DecoyPanels::~DecoyPanels() {
    // Reverse order destroys the owned decoys before the windows that own them.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) ::DestroyWindow(*it);
}

HWND DecoyPanels::Make(const wchar_t* className, const wchar_t* caption, HWND owner) {
    HWND window =
        ::CreateWindowExW(WS_EX_TOOLWINDOW, className, caption, WS_POPUP | WS_CAPTION, 10, 10, 80,
                          150, owner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (window != nullptr) m_windows.push_back(window);
    return window;
}

HWND DecoyPanels::MakeDecoy(HWND owner, bool withControls, bool checkBoxIsAButton) {
    HWND decoy = Make(kDialogClass, kPanelCaption, owner);
    if (decoy == nullptr) return nullptr;
    m_decoys.push_back(decoy);
    if (withControls) {
        const wchar_t* names[] = {L"Capture", L"Clear", L"Copy", L"Save", L"Right Pos"};
        // The ids 1002 to 1006 index names from 0, so id 1006 gets "Right Pos".
        for (int id = 1002; id <= 1006; ++id) {
            const DWORD type = id == 1006 && !checkBoxIsAButton ? BS_AUTOCHECKBOX : BS_PUSHBUTTON;
            ::CreateWindowExW(0, L"BUTTON", names[id - 1002], WS_CHILD | WS_VISIBLE | type, 0,
                              (id - 1002) * 24, 70, 22, decoy,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              ::GetModuleHandleW(nullptr), nullptr);
        }
    }
    ::SetPropW(decoy, kOwnerProperty, this);
    m_dialogProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        decoy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DecoyPanels::DecoyProc)));
    return decoy;
}

LRESULT CALLBACK DecoyPanels::DecoyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<DecoyPanels*>(::GetPropW(window, kOwnerProperty));
    // Only WM_COMMAND messages carrying the capture-to-clipboard id are counted.
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_CAPTURE_TO_CLIPBOARD) ++self->m_grabCommands;
    // The property is removed on WM_NCDESTROY, after self has already been read for this call.
    if (message == WM_NCDESTROY) ::RemovePropW(window, kOwnerProperty);
    return ::CallWindowProcW(self->m_dialogProc, window, message, wParam, lParam);
}
