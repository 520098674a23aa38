/*
 * Builds dialogs from resource templates of the program's own module as modeless windows, and runs
 * modal ones in its own message loop. DialogProc ties the window to the object when it is
 * initialised. EndDialog stores the result and clears the loop flag, and DoModal then hides and
 * destroys the window. On the way, keyboard messages are offered to the windows from the target up
 * to the dialog.
 */
#include "framework/dialog.h"

#include "framework/modal_owner.h"
#include "framework/window_placement.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal() {
    // The parent's window, or none, is handed to ModalOwner, which is restored before the window
    // is destroyed.
    ModalOwner owner(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr,
                     ModalOwner::Box::Ours);
    // Reset first, so a failed creation returns -1.
    m_modalResult = -1;
    // Null when the template is missing or the window cannot be made.
    if (CreateFromTemplate(m_templateId, owner.Get()) == nullptr) return -1;
    // A template without WS_VISIBLE leaves the showing to the modal run, as the
    // system's own dialog boxes do.
    if (m_hWnd != nullptr && !::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

    // The flag that keeps RunModalLoop going until EndDialog clears it.
    m_inModalLoop = true;
    RunModalLoop();
    m_inModalLoop = false;

    // The dialog is hidden without activating anything before the owner is restored, and destroyed
    // only after that.
    if (m_hWnd != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    owner.Restore();
    DestroyWindow();
    return m_modalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    // Modeless: no loop runs, and the result given to EndDialog is only stored.
    return CreateFromTemplate(templateId, parent != nullptr ? parent->m_hWnd : nullptr) != nullptr;
}

void CDialog::EndDialog(int result) {
    // Stored before the loop is told to stop, so DoModal returns this value.
    m_modalResult = result;
    // GetMessageW blocks, so without the posted message the loop would see the cleared flag only
    // when some other message arrived.
    if (m_inModalLoop) {
        m_inModalLoop = false;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the loop if it is waiting
    }
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    // Only keyboard messages are offered to IsDialogMessageW, which handles Tab, arrows, Enter and
    // Escape.
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return FALSE;
    // Messages for windows outside this dialog's tree are left to their own windows.
    if (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)) return FALSE;
    return ::IsDialogMessageW(m_hWnd, message);
}

BOOL CDialog::OnInitDialog() {
    // FALSE moves members into controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // Controls to members first, then the dialog closes.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

HWND CDialog::CreateFromTemplate(UINT templateId, HWND owner) {
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    // Resource type 5 is the standard dialog template type (RT_DIALOG).
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* dialogTemplate = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    // Any missing step in finding, loading or locking the template gives null.
    if (dialogTemplate == nullptr) return nullptr;
    // The window binds itself to this object at WM_INITDIALOG (DialogProc).
    return ::CreateDialogIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(dialogTemplate), owner,
                                        &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    // Only WM_INITDIALOG is handled here; FALSE lets the system's default dialog handling run for
    // everything else.
    if (message != WM_INITDIALOG) return FALSE;
    // The object passed as the creation parameter in CreateFromTemplate.
    auto* self = reinterpret_cast<CDialog*>(lParam);
    self->BindToWindow(window);

    // The rectangles before and after OnInitDialog show whether it moved or resized the window;
    // only an untouched window is centred.
    RECT before{};
    ::GetWindowRect(window, &before);
    BOOL result = TRUE;
    // No exception may leave through the system's callback; the result then stays TRUE.
    try {
        result = self->OnInitDialog();
    } catch (...) {
        ::OutputDebugStringW(L"exception stopped at dialog initialisation\n");
    }
    RECT after{};
    ::GetWindowRect(window, &after);
    if (::EqualRect(&before, &after)) CenterWindowOverOwner(window);
    return result;
}

void CDialog::RunModalLoop() {
    MSG message{};
    while (m_inModalLoop && m_hWnd != nullptr) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        // WM_QUIT is re-posted with its exit code so the outer loop also ends.
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
            break;
        }
        // -1 means GetMessageW itself failed, so the loop stops instead of spinning.
        if (got == -1) break;
        if (!PreTranslateInTree(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

// Offers the message to the window it is for and then to each parent (or
// owner) up to this dialog.
bool CDialog::PreTranslateInTree(MSG* message) {
    // GetParent gives a popup's owner too; windows without an object are passed over, and the walk
    // ends at the dialog.
    for (HWND window = message->hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandle(window);
        if (object != nullptr && object->PreTranslateMessage(message)) return true;
        if (window == m_hWnd) break;
    }
    return false;
}
