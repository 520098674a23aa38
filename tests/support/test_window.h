// A top-level window of another process with a known title, client area and
// pixels (tests/support/test_window_program.cpp), for the tests of
// tessarin-grab --over-window. Closed with the object, by force if it must.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/child_process.h"

constexpr wchar_t kTestWindowClass[] = L"TessarinTestWindow";

class TestWindow {
public:
    // The client area at the rectangle, painted with the backdrop pattern of
    // the seed; shown normally (it then takes the foreground) or minimised
    // without activation. Throws when the program cannot be started.
    TestWindow(const std::wstring& title, const RECT& client, std::uint32_t seed,
               bool minimised = false);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Null when it did not show within the time.
    HWND Window() const { return m_window; }
    DWORD ProcessId() const { return m_child.processId; }

private:
    ChildProcess m_child;
    HWND m_window = nullptr;
};
