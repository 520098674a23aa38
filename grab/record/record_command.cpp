#include "grab/record/record_command.h"

#include <windows.h>

#include <string>
#include <vector>

#include "capture/recording_protocol.h"
#include "capture/screen_grab.h"
#include "framework/replace_file.h"
#include "framework/system_error.h"
#include "grab/console_text.h"
#include "grab/frame_mover.h"
#include "grab/grab_turn.h"
#include "grab/numbered_save.h"
#include "grab/panel_finder.h"
#include "grab/record/frame_queue.h"
#include "grab/record/gif_encoder_thread.h"
#include "grab/record/recording_loop.h"
#include "grab/record/region_grabber.h"
#include "grab/record/stop_signals.h"
#include "grab/rules/exit_status.h"
#include "grab/rules/panel_choice.h"
#include "grab/window_finder.h"

namespace {

// Enough for the encoder to take a slow frame (a new scene, reduced colours)
// without a drop, few enough that memory stays small: 4 MB a buffer at 1280x720.
constexpr std::size_t kQueuedFrames = 6;
constexpr UINT kAnswerTimeoutMs = 5000;

void Complain(const std::wstring& text) {
    WriteText(STD_ERROR_HANDLE, L"tessarin-grab: " + text + L"\n");
}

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

struct Target {
    int status = kGrabbed;
    FoundPanel found{};
};

Target ChooseTarget(const GrabOptions& options) {
    const std::vector<FoundPanel> panels = FindTessarinPanels();
    std::vector<std::uint32_t> processIds;
    for (const FoundPanel& found : panels) processIds.push_back(found.processId);
    const PanelChoice choice = ChoosePanel(processIds, options.processId);
    if (choice.index < 0) {
        Complain(choice.message);
        return {choice.status, {}};
    }
    return {kGrabbed, panels[static_cast<size_t>(choice.index)]};
}

LRESULT Ask(HWND panel, RecordingRequest request) {
    DWORD_PTR answer = kRecordingNoAnswer;
    if (!::SendMessageTimeoutW(panel, RecordingMessage(), request, ::GetCurrentProcessId(),
                               SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &answer)) {
        return kRecordingNoAnswer;
    }
    return static_cast<LRESULT>(answer);
}

// Tells the panel the recording ended, on every way out once it started.
class RecordingAnnounced {
public:
    explicit RecordingAnnounced(HWND panel) : m_panel(panel) {}
    ~RecordingAnnounced() { Ask(m_panel, kRecordingEnds); }
    RecordingAnnounced(const RecordingAnnounced&) = delete;
    RecordingAnnounced& operator=(const RecordingAnnounced&) = delete;

private:
    HWND m_panel;
};

// Moves the frame first for --rect and --over-window, under the grab turn.
int PlaceFrame(const GrabOptions& options, HWND panel, HANDLE program) {
    if (!options.hasRect && options.overWindowTitle.empty() && options.overWindowHandle == 0) {
        return kGrabbed;
    }
    const GrabTurn turn(program, options.timeoutMs);
    if (turn.outcome() == GrabTurn::Outcome::kProgramEnded) {
        Complain(L"the Tessarin ended before the recording started");
        return kProgramEnded;
    }
    if (turn.outcome() == GrabTurn::Outcome::kRanOut) {
        Complain(L"other grab commands kept their turn: the frame could not be placed within " +
                 SecondsText(options.timeoutMs) + L" s");
        return kWaitRanOut;
    }
    GrabRect wanted = options.rect;
    if (!options.hasRect) {
        const WindowArea window = AreaOfNamedWindow(options);
        if (window.status != kGrabbed) {
            Complain(window.message);
            return window.status;
        }
        wanted = window.client;
    }
    const FrameMove move = MoveFrameClientTo(panel, wanted);
    if (move.status != kGrabbed) Complain(move.message);
    return move.status;
}

std::wstring FailureText(const std::wstring& path, const FileWriteResult& result) {
    return L"could not write " + path + L": " + SystemErrorTextOrCode(result.code);
}

}  // namespace

int Record(const GrabOptions& options) {
    if (!IsGifName(options.outputPath)) {
        Complain(L"a recording is written as a GIF: --output wants a name ending in .gif, not " +
                 options.outputPath + L"\nSee tessarin-grab --help.");
        return kBadUsage;
    }
    const Target target = ChooseTarget(options);
    if (target.status != kGrabbed) return target.status;
    const HWND panel = target.found.panel;
    const HWND frame = ::GetWindow(panel, GW_OWNER);
    const UniqueKernelHandle program(::OpenProcess(SYNCHRONIZE, FALSE, target.found.processId));
    if (const int placed = PlaceFrame(options, panel, program.Get()); placed != kGrabbed) {
        return placed;
    }

    const RECT area = ClientAreaOnScreen(frame);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        Complain(L"the frame's inside is empty (" + SizeText(width, height) +
                 L"): there is nothing to record");
        return kRectRefused;
    }
    if (width > 0xFFFF || height > 0xFFFF ||
        ::MonitorFromRect(&area, MONITOR_DEFAULTTONULL) == nullptr) {
        Complain(L"the frame's inside " + SizeText(width, height) +
                 L" lies on no monitor: there is nothing to record");
        return kRectRefused;
    }

    StopSignals stop;
    const UniqueKernelHandle failed(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop.Ready() || failed.Get() == nullptr) {
        Complain(L"could not prepare the recording: " +
                 SystemErrorTextOrCode(HRESULT_FROM_WIN32(::GetLastError())));
        return kNotDelivered;
    }
    switch (Ask(panel, kRecordingStarts)) {
        case kRecordingTaken:
            break;
        case kRecordingRefusedHeld:
            Complain(L"the frame holds a captured picture, not the screen: Clear it to record");
            return kRectRefused;
        case kRecordingRefusedRunning:
            Complain(L"a recording of this Tessarin runs already (end it with --stop)");
            return kAlreadyRecording;
        default:
            if (::WaitForSingleObject(program.Get(), 0) == WAIT_OBJECT_0) {
                Complain(L"the Tessarin ended before the recording started");
                return kProgramEnded;
            }
            Complain(L"the Tessarin did not answer the recording's start");
            return kNotDelivered;
    }
    const RecordingAnnounced announced(panel);

    const std::wstring fullPath = FullPath(options.outputPath);
    const NumberedPattern pattern = ReadNumberedPattern(fullPath).pattern;
    // A numbered name is chosen when the file is whole; the new file lies in
    // the pattern's folder meanwhile.
    const std::wstring formatPath = options.outputPattern.numbered
                                        ? pattern.folder + pattern.prefix + L"0" + pattern.suffix
                                        : options.outputPath;
    ReplacingFile file;
    if (const FileWriteResult created = file.Create(formatPath); !created.Succeeded()) {
        Complain(FailureText(options.outputPath, created));
        return kNotSaved;
    }

    RegionGrabber grabber(width, height, options.cursor);
    FrameQueue queue(kQueuedFrames,
                     static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    GifEncoderThread encoder(queue, width, height, file.Handle(), failed.Get());
    if (!grabber.Ready() || !encoder.Started()) {
        Complain(L"could not prepare the recording of " + SizeText(width, height) +
                 L": memory may be short");
        return kNotSaved;
    }
    const LoopEnd end = RunRecordingLoop(frame, grabber, queue, options.framesPerSecond,
                                         std::uint64_t{options.recordForMs} * 1000,
                                         {stop.Event(), program.Get(), failed.Get()});
    FileWriteResult written = encoder.Finish(end.endMicroseconds);
    if (written.Succeeded()) {
        written = options.outputPattern.numbered ? file.TakeFreeName(NumberedNameChooser(pattern))
                                                 : file.Replace();
    }
    stop.Done();
    if (!written.Succeeded()) {
        Complain(FailureText(options.outputPath, written));
        return kNotSaved;
    }
    if (end.missed > 0 || queue.Dropped() > 0) {
        Complain(std::to_wstring(end.missed) + L" frames were missed (the largest gap " +
                 std::to_wstring(end.largestGapMicroseconds / 1000) + L" ms) and " +
                 std::to_wstring(queue.Dropped()) +
                 L" dropped while the encoder caught up; the times shown stay true");
    }
    const std::wstring written_path = options.outputPattern.numbered ? file.Target() : fullPath;
    if (!options.quiet) {
        WriteText(STD_OUTPUT_HANDLE, L"recorded " + SizeText(width, height) + L" " +
                                         std::to_wstring(encoder.FramesWritten()) + L" frames " +
                                         RecordedSecondsText(end.endMicroseconds / 1000) + L" s " +
                                         written_path + L"\n");
    }
    if (end.why == LoopEnd::Why::kGrabFailed) {
        Complain(L"the screen could not be copied any more; what was recorded is written");
    }
    if (end.why == LoopEnd::Why::kProgramEnded) {
        Complain(L"the Tessarin ended during the recording; what was recorded is written");
        return kProgramEnded;
    }
    return kGrabbed;
}

int StopRecording(const GrabOptions& options) {
    const Target target = ChooseTarget(options);
    if (target.status != kGrabbed) return target.status;
    switch (Ask(target.found.panel, kRecordingStopAsked)) {
        case kRecordingStopSent:
            if (!options.quiet) WriteText(STD_OUTPUT_HANDLE, L"stopped\n");
            return kGrabbed;
        case kRecordingNoneRuns:
            Complain(L"no recording of this Tessarin runs");
            return kNoRecording;
        default:
            Complain(L"the Tessarin did not answer the stop");
            return kNotDelivered;
    }
}
