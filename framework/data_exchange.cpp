/*
 * Each exchange function finds the control through the exchange object and does nothing when the
 * dialog lacks it. The m_bSaveAndValidate flag then picks the direction of the copy.
 */
#include "framework/data_exchange.h"

#include <utility>

void DDX_Check(CDataExchange* exchange, int controlId, int& value) {
    HWND control = exchange->PrepareCtrl(controlId);
    if (control == nullptr) return;
    if (exchange->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Text(CDataExchange* exchange, int controlId, std::wstring& value) {
    HWND control = exchange->PrepareCtrl(controlId);
    if (control == nullptr) return;
    if (exchange->m_bSaveAndValidate) {
        // One wchar_t more than the reported length, for the terminator GetWindowTextW writes.
        std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
        const int length = ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
        // Trimmed to the count actually copied, which may be shorter than the length reported.
        text.resize(static_cast<size_t>(length));
        value = std::move(text);
    } else {
        ::SetWindowTextW(control, value.c_str());
    }
}
