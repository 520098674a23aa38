/*
 * Drives the running program's panel and message boxes by posting messages to them, and reads and
 * writes the clipboard the panel fills. Windows are found through the process-window helpers. Each
 * wait goes through WaitUntil, which pumps this thread's messages and gives up after its timeout.
 * Clipboard access goes through ClipboardSession, and each clipboard function returns an empty
 * value when the clipboard cannot be opened.
 */
#include "tests/support/panel_driver.h"

#include <vector>

#include "framework/handles.h"
#include "tests/support/process_windows.h"
#include "tests/support/program.h"
#include "framework/dib_format.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

struct StaticSearch {
    std::wstring text;
};

// Enumeration callback: stops at the first child whose class is Static, compared without case, and
// whose text is not empty, storing that text in the StaticSearch passed as lParam.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM lParam) {
    wchar_t className[32] = {};
    ::GetClassNameW(child, className, 32);
    const std::wstring text = WindowText(child);
    if (_wcsicmp(className, L"Static") == 0 && !text.empty()) {
        reinterpret_cast<StaticSearch*>(lParam)->text = text;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindPanel(HWND frame) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(frame, &processId);
    HWND panel = FindProcessWindow(processId, kDialogClass, kPanelCaption);
    // A panel window of the same process is accepted only when its owner is this frame; otherwise
    // the result is null.
    return panel != nullptr && ::GetWindow(panel, GW_OWNER) == frame ? panel : nullptr;
}

void ClickPanelButton(HWND panel, int buttonId) {
    ::PostMessageW(panel, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(panel, buttonId)));
}

bool GrabToClipboard(HWND panel, DWORD timeoutMs) {
    // Read before posting, so any later change to the clipboard, by the panel or by anyone else,
    // counts as done.
    const DWORD sequence = ::GetClipboardSequenceNumber();
    ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
    return WaitUntil([&] { return ::GetClipboardSequenceNumber() != sequence; }, timeoutMs);
}

std::vector<HWND> MessageBoxesOf(DWORD processId) {
    std::vector<HWND> boxes;
    for (HWND window : WindowsOfProcess(processId, WindowMatch{kDialogClass, L"Tessarin", true})) {
        // The frame itself is a "#32770" captioned "Tessarin" too: a box has a text.
        if (!MessageBoxText(window).empty()) boxes.push_back(window);
    }
    return boxes;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> boxes = MessageBoxesOf(processId);
            // When several boxes show, the first in enumeration order is taken.
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
        },
        timeoutMs);
    return box;
}

std::wstring MessageBoxText(HWND box) {
    StaticSearch search;
    ::EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

void CloseMessageBox(HWND box) {
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    // Waits up to 5 s for the box to be destroyed.
    WaitUntil([&] { return !::IsWindow(box); }, 5000);
}

bool WaitForImageMode(HWND frame, HWND panel, DWORD timeoutMs) {
    const bool reached = WaitUntil(
        [&] { return !IsLayered(frame) && ::IsWindowVisible(frame) && ::IsWindowVisible(panel); },
        timeoutMs);
    // Pumps for a fixed time even after a timeout, so pending paints reach the screen before the
    // caller grabs pixels.
    WaitForScreenToSettle();
    return reached;
}

ScreenPixels ClipboardBitmap() {
    ScreenPixels result;
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) return result;
    auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0) return result;
    result.width = info.bmWidth;
    result.height = info.bmHeight;
    result.pixels.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    BITMAPINFO format = TopDownDib32(info.bmWidth, info.bmHeight);
    WindowDc screen(nullptr);
    ::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(info.bmHeight), result.pixels.data(),
                &format, DIB_RGB_COLORS);
    // The top byte is cleared so pixels compare as 0x00RRGGBB, whatever the bitmap holds there.
    for (auto& pixel : result.pixels) pixel &= 0x00FFFFFF;
    return result;
}

void PutTextOnClipboard(const std::wstring& text) {
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) return;
    ::EmptyClipboard();
    // Counts the terminating null: a 3-character string takes 8 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr) return;
    memcpy(::GlobalLock(block), text.c_str(), bytes);
    ::GlobalUnlock(block);
    // The clipboard takes the block only when SetClipboardData succeeds; otherwise it is freed
    // here.
    if (::SetClipboardData(CF_UNICODETEXT, block) == nullptr) ::GlobalFree(block);
}

std::wstring ClipboardText() {
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) return L"";
    HGLOBAL block = ::GetClipboardData(CF_UNICODETEXT);
    if (block == nullptr) return L"";
    // Copied up to the first null before the block is unlocked.
    std::wstring text = static_cast<const wchar_t*>(::GlobalLock(block));
    ::GlobalUnlock(block);
    return text;
}
