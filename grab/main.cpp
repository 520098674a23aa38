// tessarin-grab: has a running Tessarin grab the screen beneath its capture
// frame and hand the picture to this command alone (a private request, see
// grab/picture_asking.h), so that a hotkey or a script can go on with it: on
// the clipboard, or in a file (--output) with the clipboard left alone. It
// can place the frame first (--rect, or over a window: --over-window), and
// record the frame's region into a GIF (--record, grab/record/).
#include <windows.h>

#include <string>
#include <vector>

#include "capture/dpi_awareness.h"
#include "capture/rules/picture_request.h"
#include "framework/dll_search_defence.h"
#include "framework/image.h"
#include "framework/save_bitmap.h"
#include "framework/system_error.h"
#include "grab/console_text.h"
#include "grab/frame_mover.h"
#include "grab/grab_steps.h"
#include "grab/numbered_save.h"
#include "grab/record/record_command.h"
#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "res/resource.h"

namespace {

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
    if (!options.wait) {
        return RunSteps(
            run, {ChoosePanelStep, TakeTurnStep, PlaceFrameStep, CheckInsideStep, SendCommandStep});
    }
    return RunSteps(run, {ChoosePanelStep, TakeTurnStep, PlaceFrameStep, CheckInsideStep, DelayStep,
                          AskStep, DeliverStep});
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
        WriteText(STD_OUTPUT_HANDLE, GrabUsage());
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
