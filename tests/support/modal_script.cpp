/*
 * Runs a test script inside a dialog's own modal loop, using thread timers that share one
 * file-level record. RunModalScript stores the dialog and script, arms a 200 ms timer and enters
 * DoModal; the timer runs the script, posts WM_CLOSE and arms a 5 s watchdog that ends the dialog
 * with IDABORT.
 */
#include "tests/support/modal_script.h"

namespace {

struct PendingScript {
    CDialog* dialog = nullptr;
    std::function<void()> script;
    UINT_PTR timer = 0;
    UINT_PTR watchdog = 0;
};

PendingScript g_pending;

// Ends a dialog that did not close itself, so a test cannot hang on it.
void CALLBACK ForceEnd(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (g_pending.dialog->m_hWnd != nullptr) g_pending.dialog->EndDialog(IDABORT);
}

void CALLBACK RunPendingScript(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    g_pending.script();
    if (g_pending.dialog->m_hWnd != nullptr) {
        ::PostMessageW(g_pending.dialog->m_hWnd, WM_CLOSE, 0, 0);
        g_pending.watchdog = ::SetTimer(nullptr, 0, 5000, &ForceEnd);
    }
}

}  // namespace

INT_PTR RunModalScript(CDialog& dialog, std::function<void()> script) {
    g_pending.dialog = &dialog;
    g_pending.script = std::move(script);
    // A thread timer with no window fires from DoModal's message loop, so the script runs only
    // after the dialog is up.
    g_pending.timer = ::SetTimer(nullptr, 0, 200, &RunPendingScript);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, g_pending.timer);
    ::KillTimer(nullptr, g_pending.watchdog);
    // Cleared so the next call starts with no dialog, script or timer ids left over.
    g_pending = PendingScript{};
    return result;
}
