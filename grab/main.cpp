// tessarin-grab: has a running Tessarin grab the screen beneath its capture
// frame onto the clipboard (its outside command 1001), and waits until the
// picture is there, so that a hotkey or a script can go on with it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "grab/clipboard_watch.h"
#include "grab/console_text.h"
#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "grab/rules/panel_choice.h"
#include "grab/panel_finder.h"
#include "res/resource.h"

namespace {

void Complain(const std::wstring& text) {
    WriteText(STD_ERROR_HANDLE, L"tessarin-grab: " + text + L"\n");
}

void Tell(const std::wstring& text) {
    WriteText(STD_OUTPUT_HANDLE, text + L"\n");
}

int Grab(const GrabOptions& options) {
    const std::vector<FoundPanel> panels = FindTessarinPanels();
    std::vector<std::uint32_t> processIds;
    for (const FoundPanel& found : panels) processIds.push_back(found.processId);
    const PanelChoice choice = ChoosePanel(processIds, options.processId);
    if (choice.index < 0) {
        Complain(choice.message);
        return choice.status;
    }
    const FoundPanel& target = panels[static_cast<size_t>(choice.index)];
    const std::wstring who = L"Tessarin (process " + std::to_wstring(target.processId) + L")";

    // As a menu command: code 0, no control handle.
    const ClipboardWatch watch;
    if (!::PostMessageW(target.panel, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE_TO_CLIPBOARD, 0), 0)) {
        const DWORD error = ::GetLastError();
        Complain(L"could not send the grab command to " + who + L" (system error " +
                 std::to_wstring(error) + L")");
        return kNotDelivered;
    }
    if (!options.wait) {
        Tell(L"sent the grab command to " + who);
        return kGrabbed;
    }
    if (!watch.WaitForGrab(target.panel, options.timeoutMs)) {
        const std::wstring within = L" within " + SecondsText(options.timeoutMs) + L" s";
        if (watch.HeldOpenByAnother(target.panel)) {
            Complain(L"another program holds the clipboard open: the grab of " + who +
                     L" could not reach it" + within);
            return kClipboardBusy;
        }
        Complain(L"the grab of " + who + L" did not reach the clipboard" + within);
        return kWaitRanOut;
    }
    Tell(L"grabbed the screen beneath " + who + L" onto the clipboard");
    return kGrabbed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedGrabOptions parsed = ParseGrabOptions(arguments);
    if (!parsed.error.empty()) {
        Complain(parsed.error + L"\nSee tessarin-grab --help.");
        return kBadUsage;
    }
    if (parsed.options.help) {
        WriteText(STD_OUTPUT_HANDLE, kGrabUsage);
        return kGrabbed;
    }
    return Grab(parsed.options);
}
