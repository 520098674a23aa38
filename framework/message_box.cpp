/*
 * Shows the system message box with the application's name as caption, an owner found by
 * ModalOwner, and a default icon when none is given.
 */
#include "framework/message_box.h"

#include "framework/modal_owner.h"
#include "framework/win_app.h"

namespace {

UINT WithDefaultIcon(UINT type) {
    if (type & MB_ICONMASK) return type;
    const UINT buttons = type & MB_TYPEMASK;
    // Only MB_YESNO and MB_YESNOCANCEL count as questions, so MB_OKCANCEL or MB_RETRYCANCEL gets
    // the exclamation mark.
    const bool question = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
    return type | (question ? MB_ICONQUESTION : MB_ICONEXCLAMATION);
}

}  // namespace

int AfxMessageBox(const wchar_t* text, UINT type, UINT) {
    CWinApp* application = AfxGetApp();
    const wchar_t* caption = application != nullptr ? application->m_pszAppName : nullptr;
    ModalOwner owner(nullptr, ModalOwner::Box::Systems);
    return ::MessageBoxW(owner.Get(), text, caption, WithDefaultIcon(type));
}
