/*
 * Starts test_window.exe from the program's folder with its rectangle, seed, state and title on
 * the command line, waits for its window, and closes it when the object goes.
 */
#include "tests/support/test_window.h"

#include "tests/support/paths.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen.h"

TestWindow::TestWindow(const std::wstring& title, const RECT& client, std::uint32_t seed,
                       bool minimised) {
    // Passes width and height, not right and bottom; the title is quoted so spaces stay one
    // argument.
    const std::wstring arguments =
        std::to_wstring(client.left) + L" " + std::to_wstring(client.top) + L" " +
        std::to_wstring(client.right - client.left) + L" " +
        std::to_wstring(client.bottom - client.top) + L" " + std::to_wstring(seed) + L" " +
        (minimised ? L"1" : L"0") + L" \"" + title + L"\"";
    m_child = StartChildProcess(BesideProgram(L"test_window.exe"), arguments, 0);
    WaitUntil(
        [&] {
            m_window = FindWindowOfProcess(m_child.processId, {kTestWindowClass, nullptr, true});
            // Waits for a visible window whose minimised state matches the request; on a timeout
            // m_window may still hold a window found in another state.
            return m_window != nullptr && ::IsIconic(m_window) == (minimised ? TRUE : FALSE);
        },
        15000);
    WaitForScreenToSettle();
}

TestWindow::~TestWindow() {
    if (m_window != nullptr) ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(m_child.process.Get(), 5000) != WAIT_OBJECT_0) {
        ::TerminateProcess(m_child.process.Get(), 99);
        ::WaitForSingleObject(m_child.process.Get(), 5000);
    }
}
