/*
 * Runs the framework's CFileDialog modally on a worker thread, so the test thread can find and
 * drive its windows. The constructor starts Run, which builds the dialog with the four-type filter
 * and stores DoModal's result and path in the object; the test reads them only after WaitForResult
 * sees the thread end. Dialogs are found by enumerating only that thread's visible windows of the
 * dialog class, so windows of other threads are never matched. The destructor answers any question
 * with No, cancels the dialog, and waits for the thread before closing its handle.
 */
#include "tests/save/dialog_thread.h"

#include "framework/file_dialog.h"
#include "tests/save/dialog_driving.h"
#include "res/window_names.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

// Display text and pattern alternate, separated by '|' and ended by "||"; their order gives the
// type indices BMP 0, GIF 1, JPG 2, PNG 3 that the tests check.
constexpr wchar_t kFilter[] =
    L"BMP(*.bmp)|*.bmp|GIF(*.gif)|*.gif|JPG(*.jpg)|*.jpg|PNG(*.png)|*.png||";

struct ThreadWindowSearch {
    const wchar_t* caption;
    HWND found;
};

// Returning FALSE stops EnumThreadWindows at the first match; a null caption accepts any caption.
BOOL CALLBACK MatchThreadWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<ThreadWindowSearch*>(lParam);
    if (!::IsWindowVisible(window) || ClassName(window) != kDialogClass) return TRUE;
    if (search->caption != nullptr && WindowText(window) != search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindThreadDialog(DWORD threadId, const wchar_t* caption) {
    ThreadWindowSearch search{caption, nullptr};
    ::EnumThreadWindows(threadId, &MatchThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

SaveDialogThread::SaveDialogThread(bool vistaStyle) : m_vistaStyle(vistaStyle) {
    m_thread = ::CreateThread(nullptr, 0, &SaveDialogThread::Run, this, 0, &m_threadId);
}

SaveDialogThread::~SaveDialogThread() {
    if (m_thread == nullptr) return;
    // Questions first, then the dialog itself.
    for (int attempt = 0; attempt < 20 && !WaitForResult(0); ++attempt) {
        if (HWND open = FindThreadDialog(m_threadId, nullptr)) {
            PressButton(open, IDNO);
            PressButton(open, IDCANCEL);
        }
        WaitForResult(500);
    }
    ::WaitForSingleObject(m_thread, 10000);
    ::CloseHandle(m_thread);
}

// Polls the handle rather than blocking once, pumping this thread's messages for 20 ms between
// polls. The unsigned tick subtraction stays right across GetTickCount wrap-around. With a timeout
// of 0 it checks once.
bool SaveDialogThread::WaitForResult(DWORD timeoutMs) {
    if (m_thread == nullptr) return false;
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0) return true;
        if (::GetTickCount() - start >= timeoutMs) return false;
        PumpFor(20);
    }
}

HWND SaveDialogThread::WaitForDialog(const wchar_t* caption, DWORD timeoutMs) const {
    HWND found = nullptr;
    // The handle is assigned inside the predicate so the last match is returned; it stays null if
    // WaitUntil gives up.
    WaitUntil([&] { return (found = FindThreadDialog(m_threadId, caption)) != nullptr; },
              timeoutMs);
    return found;
}

// m_result keeps -2 until DoModal returns.
DWORD WINAPI SaveDialogThread::Run(void* self) {
    auto* run = static_cast<SaveDialogThread*>(self);
    CFileDialog dialog(FALSE, L"bmp", L"無題", OFN_OVERWRITEPROMPT, kFilter);
    dialog.m_bVistaStyle = run->m_vistaStyle ? TRUE : FALSE;
    run->m_result = dialog.DoModal();
    run->m_pathName = dialog.GetPathName();
    return 0;
}
