// Runs a save dialog of ours modally on a thread of its own, as the program's
// Save does, so that the test thread can drive it as a user would. The thread
// does not set up COM: the dialog must manage without it.
#pragma once

#include <windows.h>

#include <string>

class SaveDialogThread {
public:
    // The program's dialog: default extension "bmp", name "無題", the four types.
    explicit SaveDialogThread(bool vistaStyle);
    // A dialog still open is cancelled, then the thread is waited for.
    ~SaveDialogThread();
    SaveDialogThread(const SaveDialogThread&) = delete;
    SaveDialogThread& operator=(const SaveDialogThread&) = delete;

    // True once DoModal has returned within the time.
    bool WaitForResult(DWORD timeoutMs = 10000);
    INT_PTR Result() const { return m_result; }
    const std::wstring& PathName() const { return m_pathName; }

    // The dialog's window on that thread ("#32770" with this caption), or null.
    HWND WaitForDialog(const wchar_t* caption, DWORD timeoutMs = 10000) const;

private:
    static DWORD WINAPI Run(void* self);

    bool m_vistaStyle;
    INT_PTR m_result = -2;
    std::wstring m_pathName;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
};
