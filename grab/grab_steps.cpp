/*
 * Carries a grab command through its shared steps, each reading and filling the one GrabRun: the
 * chosen panel and its process, then the turn, then the frame's place and a check of its size.
 * RunSteps calls them in the order given and stops at the first that does not go on, telling its
 * message on standard error and returning its status as the exit code.
 */
#include "grab/grab_steps.h"

#include <cstdint>
#include <vector>

#include "grab/console_text.h"
#include "grab/frame_mover.h"
#include "grab/panel_finder.h"
#include "grab/rules/panel_choice.h"
#include "grab/window_finder.h"

void Complain(const std::wstring& text) {
    WriteText(STD_ERROR_HANDLE, L"tessarin-grab: " + text + L"\n");
}

void Tell(const GrabOptions& options, const std::wstring& line) {
    if (!options.quiet) WriteText(STD_OUTPUT_HANDLE, line + L"\n");
}

std::wstring FullPath(const std::wstring& path) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                                buffer.data(), nullptr);
        // When the system cannot complete it, the path is returned as given.
        if (length == 0) return path;
        // A length not below the buffer's size is the size needed, terminator included; the buffer
        // grows to it and the call is made again.
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length);
    }
}

StepResult ChoosePanelStep(GrabRun& run) {
    const std::vector<FoundPanel> panels = FindTessarinPanels();
    std::vector<std::uint32_t> processIds;
    for (const FoundPanel& found : panels) processIds.push_back(found.processId);
    const PanelChoice choice = ChoosePanel(processIds, run.options.processId);
    // A negative index means no panel fits the choice; its status and message end the command.
    if (choice.index < 0) return Failed(choice.status, choice.message);
    const FoundPanel& target = panels[static_cast<size_t>(choice.index)];
    run.panel = target.panel;
    run.who = L"Tessarin (process " + std::to_wstring(target.processId) + L")";
    // This may come back null; later steps check for that and then wait without watching the
    // process.
    run.program.Reset(::OpenProcess(SYNCHRONIZE, FALSE, target.processId));
    return {};
}

StepResult TakeTurnStep(GrabRun& run) {
    // The turn is waited for no longer than the time left on the shared deadline.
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
    // Without --rect or a window to lie over, the frame stays where it is.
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

StepResult CheckInsideStep(GrabRun& run) {
    const SIZE size = FrameClientSize(run.panel);
    // A zero or negative width or height ends the command with kRectRefused.
    if (size.cx > 0 && size.cy > 0) return {};
    return Failed(kRectRefused, L"the frame of " + run.who +
                                    L" has no inside (its client area is " +
                                    SizeText(size.cx, size.cy) + L"): there is nothing to grab");
}

int RunSteps(GrabRun& run, std::initializer_list<GrabStep> steps) {
    for (const GrabStep step : steps) {
        const StepResult result = step(run);
        if (!result.GoesOn()) {
            Complain(result.message);
            return static_cast<int>(result.status);
        }
    }
    return static_cast<int>(kGrabbed);
}
