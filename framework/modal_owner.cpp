/*
 * Finds a modal box's owner and disables it and its top-level ancestor as the box kind requires;
 * Restore, which the destructor also calls, undoes both and reactivates the owner.
 */
#include "framework/modal_owner.h"

#include "framework/win_app.h"
#include "framework/wnd.h"

namespace {

HWND TopLevelOf(HWND window) {
    HWND top = window;
    // Climbs GetParent until it gives null; the last non-null window is the top, so a window
    // without a parent is its own top.
    for (HWND up = window; up != nullptr; up = ::GetParent(up)) top = up;
    return top;
}

HWND DisableIfEnabled(HWND window) {
    // Returns null for a window already disabled, so Restore never enables a window that something
    // else disabled.
    if (window == nullptr || !::IsWindowEnabled(window)) return nullptr;
    ::EnableWindow(window, FALSE);
    return window;
}

}  // namespace

ModalOwner::ModalOwner(HWND parent, Box box) {
    HWND owner = parent;
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        HWND mainWindow = main != nullptr ? main->m_hWnd : nullptr;
        if (mainWindow != nullptr) owner = ::GetLastActivePopup(mainWindow);
    }
    if (owner == nullptr || !::IsWindow(owner)) return;
    m_owner = owner;
    if (box == Box::Ours) m_disabledOwner = DisableIfEnabled(owner);
    HWND top = TopLevelOf(owner);
    if (top != owner) m_disabledTop = DisableIfEnabled(top);
}

ModalOwner::~ModalOwner() {
    Restore();
}

void ModalOwner::Restore() {
    if (m_disabledTop != nullptr) ::EnableWindow(m_disabledTop, TRUE);
    if (m_disabledOwner != nullptr) ::EnableWindow(m_disabledOwner, TRUE);
    if (m_owner != nullptr && ::IsWindow(m_owner)) ::SetActiveWindow(m_owner);
    // Cleared so that the destructor's call after an explicit Restore does nothing.
    m_disabledTop = m_disabledOwner = m_owner = nullptr;
}
