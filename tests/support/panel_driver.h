// Driving the running program's windows from a test: the operation panel's
// buttons, its message boxes and the clipboard it fills.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/screen.h"

// The operation panel owned by the frame.
HWND FindPanel(HWND frame);

// Posts the button's click to the panel, as a click on it would send.
void ClickPanelButton(HWND panel, int buttonId);

// Posts capture to clipboard (command 1001, no control) as an outside program
// sends it, and waits until the clipboard changes; false if it did not in time.
bool GrabToClipboard(HWND panel, DWORD timeoutMs = 5000);

// The message boxes the process shows now.
std::vector<HWND> MessageBoxesOf(DWORD processId);

// A message box of the process (a "#32770" captioned "Tessarin" with a static
// text); null if none shows within the time.
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs = 5000);

// The text of the message box's static control.
std::wstring MessageBoxText(HWND box);

// Presses the box's OK button and waits for it to go.
void CloseMessageBox(HWND box);

// True once the frame shows a held image (it is then not layered) and both
// windows are visible again.
bool WaitForImageMode(HWND frame, HWND panel, DWORD timeoutMs = 5000);

// The clipboard's CF_BITMAP as pixels, or an empty result when there is none.
ScreenPixels ClipboardBitmap();

// Puts text on the clipboard, so a test can see that something left it alone.
void PutTextOnClipboard(const std::wstring& text);
std::wstring ClipboardText();
