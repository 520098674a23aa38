// Windows of the test process that look like Tessarin's operation panel but
// are not one, each in one way: no owner, an owner of another process, no
// panel controls, a push button where the check box belongs, an owner with
// another caption, an owner of another class. They count the grab commands
// (WM_COMMAND 1001) that reach them.
#pragma once

#include <windows.h>

#include <vector>

class DecoyPanels {
public:
    // otherProcessFrame: a "Tessarin" frame of another process to own one
    // decoy; null for none. Destroy the decoys before that process ends.
    explicit DecoyPanels(HWND otherProcessFrame);
    ~DecoyPanels();
    DecoyPanels(const DecoyPanels&) = delete;
    DecoyPanels& operator=(const DecoyPanels&) = delete;

    int DecoyCount() const { return static_cast<int>(m_decoys.size()); }
    int GrabCommandsReceived() const { return m_grabCommands; }

private:
    HWND Make(const wchar_t* className, const wchar_t* caption, HWND owner);
    HWND MakeDecoy(HWND owner, bool withControls, bool checkBoxIsAButton);
    static LRESULT CALLBACK DecoyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<HWND> m_windows;  // in creation order; destroyed in reverse
    std::vector<HWND> m_decoys;
    WNDPROC m_dialogProc = nullptr;
    int m_grabCommands = 0;
};
