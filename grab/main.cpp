// tessarin-grab: has a running Tessarin grab the screen beneath its capture
// frame and hand the picture to this command alone (a private request, see
// grab/picture_asking.h), so that a hotkey or a script can go on with it: on
// the clipboard, or in a file (--output) with the clipboard left alone. It
// can place the frame first (--rect, or over a window: --over-window).
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture/dpi_awareness.h"
#include "capture/rules/picture_request.h"
#include "framework/image.h"
#include "framework/save_bitmap.h"
#include "framework/system_error.h"
#include "grab/console_text.h"
#include "grab/deadline.h"
#include "grab/frame_mover.h"
#include "grab/grab_turn.h"
#include "grab/numbered_save.h"
#include "grab/panel_finder.h"
#include "grab/picture_asking.h"
#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "grab/rules/panel_choice.h"
#include "grab/step_result.h"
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

// One run of the command: what each step finds, for the steps after it.
struct GrabRun {
    explicit GrabRun(const GrabOptions& given) : options(given), deadline(given.timeoutMs) {}

    const GrabOptions& options;
    Deadline deadline;  // every wait inside --timeout counts from here
    HWND panel = nullptr;
    std::wstring who;                // "Tessarin (process 123)"
    UniqueKernelHandle program;      // watched, so that a program that ends is not waited for
    std::unique_ptr<GrabTurn> turn;  // held until the picture is written
    PictureReply reply;
};

StepResult ChoosePanelStep(GrabRun& run) {
    const std::vector<FoundPanel> panels = FindTessarinPanels();
    std::vector<std::uint32_t> processIds;
    for (const FoundPanel& found : panels) processIds.push_back(found.processId);
    const PanelChoice choice = ChoosePanel(processIds, run.options.processId);
    if (choice.index < 0) return Failed(choice.status, choice.message);
    const FoundPanel& target = panels[static_cast<size_t>(choice.index)];
    run.panel = target.panel;
    run.who = L"Tessarin (process " + std::to_wstring(target.processId) + L")";
    run.program.Reset(::OpenProcess(SYNCHRONIZE, FALSE, target.processId));
    return {};
}

// From the move of the frame on, another command's move or grab would take
// this one's place.
StepResult TakeTurnStep(GrabRun& run) {
    run.turn = std::make_unique<GrabTurn>(run.program.Get(), run.deadline.Left());
    switch (run.turn->outcome()) {
        case GrabTurn::Outcome::kTaken:
            return {};
        case GrabTurn::Outcome::kProgramEnded:
            return Failed(kProgramEnded, run.who + L" ended before it answered");
        case GrabTurn::Outcome::kRanOut:
            break;
    }
    return Failed(kWaitRanOut, L"other grab commands kept their turn: the grab of " + run.who +
                                   L" could not start within " +
                                   SecondsText(run.options.timeoutMs) + L" s");
}

StepResult PlaceFrameStep(GrabRun& run) {
    const GrabOptions& options = run.options;
    if (!options.hasRect && options.overWindowTitle.empty() && options.overWindowHandle == 0) {
        return {};
    }
    GrabRect wanted = options.rect;
    if (!options.hasRect) {
        const WindowArea window = AreaOfNamedWindow(options);
        if (!window.outcome.GoesOn()) return window.outcome;
        wanted = window.client;
    }
    return MoveFrameClientTo(run.panel, wanted, run.deadline);
}

// Refused before anything is hidden or asked for.
StepResult CheckInsideStep(GrabRun& run) {
    const SIZE size = FrameClientSize(run.panel);
    if (size.cx > 0 && size.cy > 0) return {};
    return Failed(kRectRefused, L"the frame of " + run.who +
                                    L" has no inside (its client area is " +
                                    SizeText(size.cx, size.cy) + L"): there is nothing to grab");
}

// --no-wait: the outside command, a grab onto the clipboard; nothing comes back.
StepResult SendCommandStep(GrabRun& run) {
    const SIZE size = FrameClientSize(run.panel);
    // As a menu command: code 0, no control handle.
    if (!::PostMessageW(run.panel, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE_TO_CLIPBOARD, 0), 0)) {
        const DWORD error = ::GetLastError();
        return Failed(kNotDelivered, L"could not send the grab command to " + run.who + L": " +
                                         SystemErrorTextOrCode(HRESULT_FROM_WIN32(error)));
    }
    Tell(run.options, ResultLine(L"sent", size.cx, size.cy));
    return {};
}

// --delay: after the frame is placed, not counted in --timeout.
StepResult DelayStep(GrabRun& run) {
    if (run.options.delayMs == 0) return {};
    run.deadline.PutOff(run.options.delayMs);
    if (run.program &&
        ::WaitForSingleObject(run.program.Get(), run.options.delayMs) == WAIT_OBJECT_0) {
        return Failed(kProgramEnded, run.who + L" ended before it answered");
    }
    if (!run.program) ::Sleep(run.options.delayMs);
    return {};
}

StepResult AskStep(GrabRun& run) {
    const GrabOptions& options = run.options;
    const bool toFile = !options.outputPath.empty();
    PictureAsk ask;
    ask.panel = run.panel;
    ask.program = run.program.Get();
    ask.who = run.who;
    ask.flags = (toFile ? kWantsPixels : 0u) |
                (!toFile || options.clipboard ? kWantsClipboard : 0u) |
                (options.cursor ? kWantsCursor : 0u);
    ask.timeoutMs = options.timeoutMs;
    run.reply = AskForPicture(ask, run.deadline);
    return run.reply.outcome;
}

StepResult DeliverStep(GrabRun& run) {
    const GrabOptions& options = run.options;
    const int width = run.reply.width;
    const int height = run.reply.height;
    if (options.outputPath.empty()) {
        Tell(options, ResultLine(L"grabbed", width, height));
        return {};
    }
    std::wstring written = FullPath(options.outputPath);
    FileWriteResult result;
    if (options.outputPattern.numbered) {
        const NumberedSave saved =
            SaveNumbered(run.reply.picture.Borrow(), ReadNumberedPattern(written).pattern);
        result = saved.result;
        written = saved.path;
    } else {
        result = SaveBitmapToFile(run.reply.picture.Borrow(), options.outputPath.c_str());
    }
    if (!result.Succeeded()) {
        return Failed(kNotSaved, L"could not write " + options.outputPath + L": " +
                                     SystemErrorTextOrCode(result.code));
    }
    Tell(options, ResultLine(L"saved", width, height, written));
    return {};
}

int Grab(const GrabOptions& options) {
    GrabRun run(options);
    using Step = StepResult (*)(GrabRun&);
    static const Step kWaitingSteps[] = {ChoosePanelStep, TakeTurnStep, PlaceFrameStep,
                                         CheckInsideStep, DelayStep,    AskStep,
                                         DeliverStep};
    static const Step kSendingSteps[] = {ChoosePanelStep, TakeTurnStep, PlaceFrameStep,
                                         CheckInsideStep, SendCommandStep};
    const auto runSteps = [&run](const auto& steps) {
        for (Step step : steps) {
            const StepResult result = step(run);
            if (!result.GoesOn()) {
                Complain(result.message);
                return static_cast<int>(result.status);
            }
        }
        return static_cast<int>(kGrabbed);
    };
    return options.wait ? runSteps(kWaitingSteps) : runSteps(kSendingSteps);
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
    return Grab(parsed.options);
}
