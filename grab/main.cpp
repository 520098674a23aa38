// tessarin-grab: has a running Tessarin grab the screen beneath its capture
// frame onto the clipboard (its outside command 1001), and waits until the
// picture is there, so that a hotkey or a script can go on with it. It can
// place the frame first (--rect, or over a window: --over-window) and write
// the picture to a file (--output), numbered for a series.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capture/dpi_awareness.h"
#include "framework/dll_search_defence.h"
#include "framework/image.h"
#include "framework/save_bitmap.h"
#include "framework/system_error.h"
#include "grab/clipboard_watch.h"
#include "grab/console_text.h"
#include "grab/frame_mover.h"
#include "grab/grab_turn.h"
#include "grab/numbered_save.h"
#include "grab/panel_finder.h"
#include "grab/record/record_command.h"
#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "grab/rules/panel_choice.h"
#include "grab/window_finder.h"
#include "res/resource.h"

namespace {

void Complain(const std::wstring& text) {
    WriteText(STD_ERROR_HANDLE, L"tessarin-grab: " + text + L"\n");
}

void Tell(const GrabOptions& options, const std::wstring& line) {
    if (!options.quiet) WriteText(STD_OUTPUT_HANDLE, line + L"\n");
}

// The path as the system completes it against the current folder, for the
// line that names the file written.
std::wstring FullPath(const std::wstring& path) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                                buffer.data(), nullptr);
        if (length == 0) return path;
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length);
    }
}

int Save(const GrabOptions& options, const CBitmap& picture, int width, int height) {
    std::wstring written = FullPath(options.outputPath);
    FileWriteResult result;
    if (options.outputPattern.numbered) {
        const NumberedSave saved =
            SaveNumbered(picture.Borrow(), ReadNumberedPattern(written).pattern);
        result = saved.result;
        written = saved.path;
    } else {
        result = SaveBitmapToFile(picture.Borrow(), options.outputPath.c_str());
    }
    if (!result.Succeeded()) {
        Complain(L"could not write " + options.outputPath + L": " +
                 SystemErrorTextOrCode(result.code));
        return kNotSaved;
    }
    Tell(options, ResultLine(L"saved", width, height, written));
    return kGrabbed;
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
    const std::wstring ended = who + L" ended before the grab reached the clipboard";

    // Watched throughout, so that a program that ends is not waited for.
    const UniqueKernelHandle program(::OpenProcess(SYNCHRONIZE, FALSE, target.processId));
    const DWORD start = ::GetTickCount();  // differences stay right across its wrap
    // Held until the picture is read and written: from the move of the frame
    // on, another command's move or grab would take this one's place.
    const GrabTurn turn(program.Get(), options.timeoutMs);
    if (turn.outcome() == GrabTurn::Outcome::kProgramEnded) {
        Complain(ended);
        return kProgramEnded;
    }
    if (turn.outcome() == GrabTurn::Outcome::kRanOut) {
        Complain(L"other grab commands kept their turn: the grab of " + who +
                 L" could not start within " + SecondsText(options.timeoutMs) + L" s");
        return kWaitRanOut;
    }
    const DWORD turnWait = ::GetTickCount() - start;
    const DWORD timeLeft = options.timeoutMs > turnWait ? options.timeoutMs - turnWait : 0;

    if (options.hasRect || !options.overWindowTitle.empty() || options.overWindowHandle != 0) {
        GrabRect wanted = options.rect;
        if (!options.hasRect) {
            const WindowArea window = AreaOfNamedWindow(options);
            if (window.status != kStepDone) {
                Complain(window.message);
                return window.status;
            }
            wanted = window.client;
        }
        const FrameMove move = MoveFrameClientTo(target.panel, wanted);
        if (move.status != kStepDone) {
            Complain(move.message);
            return move.status;
        }
    }

    // As a menu command: code 0, no control handle.
    const ClipboardWatch::SentGrab sent{target.panel, program.Get(), FrameClientSize(target.panel)};
    const ClipboardWatch watch;
    if (!::PostMessageW(target.panel, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE_TO_CLIPBOARD, 0), 0)) {
        const DWORD error = ::GetLastError();
        Complain(L"could not send the grab command to " + who + L": " +
                 SystemErrorTextOrCode(HRESULT_FROM_WIN32(error)));
        return kNotDelivered;
    }
    if (!options.wait) {
        Tell(options, ResultLine(L"sent", sent.frameSize.cx, sent.frameSize.cy));
        return kGrabbed;
    }
    const ClipboardWatch::TakenGrab taken = watch.TakeGrab(sent, timeLeft);
    if (taken.outcome == ClipboardWatch::Outcome::kProgramEnded) {
        Complain(ended);
        return kProgramEnded;
    }
    if (taken.outcome == ClipboardWatch::Outcome::kRanOut) {
        Complain(L"the grab of " + who + L" did not reach the clipboard within " +
                 SecondsText(options.timeoutMs) + L" s");
        return kWaitRanOut;
    }
    if (taken.outcome == ClipboardWatch::Outcome::kHeldOpen) {
        Complain(L"another program holds the clipboard open: the grab of " + who +
                 L" could not reach it within " + SecondsText(options.timeoutMs) + L" s");
        return kClipboardBusy;
    }
    BITMAP info{};
    ::GetObjectW(taken.picture.GetSafeHandle(), sizeof info, &info);
    if (!options.outputPath.empty()) {
        return Save(options, taken.picture, info.bmWidth, info.bmHeight);
    }
    Tell(options, ResultLine(L"grabbed", info.bmWidth, info.bmHeight));
    return kGrabbed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    RestrictDllSearchToSystem();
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
    // Known before anything is grabbed: the extension picks the encoder.
    if (!parsed.options.outputPath.empty() &&
        !CImage().HasEncoderFor(parsed.options.outputPath.c_str())) {
        Complain(L"no image encoder takes the extension of " + parsed.options.outputPath +
                 L" (the extension chooses the format: .bmp, .gif, .jpg or .png)\n"
                 L"See tessarin-grab --help.");
        return kBadUsage;
    }
    // --rect and every measurement in the screen's own pixels, whatever the
    // scaling: the same awareness as the program's.
    BecomeDpiAware();
    if (parsed.options.stop) return StopRecording(parsed.options);
    if (parsed.options.record) return Record(parsed.options);
    return Grab(parsed.options);
}
