/*
 * Runs the --record and --stop commands against a panel that the shared grab steps find and
 * prepare. Record checks the name and makes the stop signals and the failure event. It then runs
 * the steps that choose the panel, ask whether a recording may start, place and check the frame,
 * release the turn and announce the start. From there RecordingAnnounced guarantees an end
 * message. RecordAnnounced creates the hidden file, the grabber, the queue and the encoder thread,
 * runs the loop until a stop, the program's end, a write failure or the time limit, then finishes
 * and places the file. StopRecording only asks the panel to stop a recording that is running.
 */
#include "grab/record/record_command.h"

#include <windows.h>

#include <string>

#include "capture/recording_protocol.h"
#include "capture/screen_grab.h"
#include "framework/replace_file.h"
#include "framework/system_error.h"
#include "grab/frame_mover.h"
#include "grab/grab_steps.h"
#include "grab/numbered_save.h"
#include "grab/record/frame_queue.h"
#include "grab/record/gif_encoder_thread.h"
#include "grab/record/recording_loop.h"
#include "grab/record/region_grabber.h"
#include "grab/record/stop_signals.h"
#include "grab/rules/exit_status.h"

namespace {

// Enough for the encoder to take a slow frame (a new scene, reduced colours)
// without a drop, few enough that memory stays small: 4 MB a buffer at 1280x720.
constexpr std::size_t kQueuedFrames = 6;
// Each recording message gets five seconds. SMTO_ABORTIFHUNG gives up at once when the panel's
// thread counts as hung.
constexpr UINT kAnswerTimeoutMs = 5000;

LRESULT Ask(HWND panel, RecordingRequest request) {
    // A failed or timed-out send also yields kRecordingNoAnswer, so the default branches of
    // FromAnswer and StopRecording handle both cases.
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
    // The end message's answer is ignored. The destructor runs whether RecordAnnounced returns
    // early or at its end.
    ~RecordingAnnounced() { Ask(m_panel, kRecordingEnds); }
    RecordingAnnounced(const RecordingAnnounced&) = delete;
    RecordingAnnounced& operator=(const RecordingAnnounced&) = delete;

private:
    HWND m_panel;
};

// A region beyond every monitor would only record black.
StepResult CheckOnMonitorStep(GrabRun& run) {
    const RECT area = ClientAreaOnScreen(::GetWindow(run.panel, GW_OWNER));
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // A side above 0xFFFF is refused without consulting the monitors. MONITOR_DEFAULTTONULL gives
    // null only when the area meets no monitor, so a partly visible area passes.
    if (width <= 0xFFFF && height <= 0xFFFF &&
        ::MonitorFromRect(&area, MONITOR_DEFAULTTONULL) != nullptr) {
        return {};
    }
    return Failed(kRectRefused, L"the frame's inside " + SizeText(width, height) +
                                    L" lies on no monitor: there is nothing to record");
}

// Placed: other grab commands may go on while this one records.
StepResult LetTurnGoStep(GrabRun& run) {
    // The turn is released after the frame is placed and checked, and before the announcement.
    // Placement stays exclusive, but the long recording does not.
    run.turn.reset();
    return {};
}

// What the panel's answer to a start, or to asking whether one may start,
// means for the command.
StepResult FromAnswer(const GrabRun& run, LRESULT answer) {
    switch (answer) {
        case kRecordingTaken:
            return {};
        case kRecordingRefusedHeld:
            return Failed(
                kRectRefused,
                L"the frame holds a captured picture, not the screen: Clear it to record");
        case kRecordingRefusedRunning:
            return Failed(kAlreadyRecording,
                          L"a recording of this Tessarin runs already (end it with --stop)");
        default:
            // A zero-time wait on the program's handle tells whether the missing answer came from
            // the program's exit.
            if (::WaitForSingleObject(run.program.Get(), 0) == WAIT_OBJECT_0) {
                return Failed(kProgramEnded, run.who + L" ended before the recording started");
            }
            return Failed(kNotDelivered, run.who + L" did not answer the recording's start");
    }
}

// Asked before the frame is placed, so that a refused recording changes nothing.
StepResult MayStartStep(GrabRun& run) {
    return FromAnswer(run, Ask(run.panel, kRecordingMayStart));
}

StepResult AnnounceStep(GrabRun& run) {
    return FromAnswer(run, Ask(run.panel, kRecordingStarts));
}

std::wstring FailureText(const std::wstring& path, const FileWriteResult& result) {
    return L"could not write " + path + L": " + SystemErrorTextOrCode(result.code);
}

// The GIF being written: hidden beside its target until whole. A numbered
// name is chosen when the file is whole; the new file lies in the pattern's
// folder meanwhile.
class RecordingFile {
public:
    explicit RecordingFile(const GrabOptions& options)
        : m_numbered(options.outputPattern.numbered),
          m_fullPath(FullPath(options.outputPath)),
          m_pattern(ReadNumberedPattern(m_fullPath).pattern) {
        m_created =
            m_file.Create(m_numbered ? m_pattern.folder + m_pattern.prefix + L"0" + m_pattern.suffix
                                     : options.outputPath);
    }

    const FileWriteResult& Created() const { return m_created; }
    HANDLE Handle() const { return m_file.Handle(); }
    FileWriteResult Place() {
        // Place is the only step that names the file; until then it stays hidden beside its
        // target.
        return m_numbered ? m_file.TakeFreeName(NumberedNameChooser(m_pattern)) : m_file.Replace();
    }
    // For a numbered pattern the path is known only after Place, so it comes from the file's
    // target.
    std::wstring WrittenPath() const { return m_numbered ? m_file.Target() : m_fullPath; }

private:
    bool m_numbered;
    std::wstring m_fullPath;
    NumberedPattern m_pattern;
    ReplacingFile m_file;
    FileWriteResult m_created;
};

void TellLosses(const LoopEnd& end, const FrameQueue& queue) {
    if (end.missed == 0 && queue.Dropped() == 0) return;
    // The gap is shown in whole milliseconds: 41999 microseconds show as 41 ms.
    Complain(std::to_wstring(end.missed) + L" frames were missed (the largest gap " +
             std::to_wstring(end.largestGapMicroseconds / 1000) + L" ms) and " +
             std::to_wstring(queue.Dropped()) +
             L" dropped while the encoder caught up; the times shown stay true");
}

int EndStatus(const LoopEnd& end) {
    if (end.why == LoopEnd::Why::kGrabFailed) {
        Complain(L"the screen could not be copied any more; what was recorded is written");
    }
    // A grab failure still ends in kGrabbed, since what was recorded is written. Only the
    // program's end changes the status.
    if (end.why != LoopEnd::Why::kProgramEnded) return kGrabbed;
    Complain(L"the Tessarin ended during the recording; what was recorded is written");
    return kProgramEnded;
}

// Grabbing and encoding side by side until the recording ends, then the file
// put in its place.
int RecordAnnounced(GrabRun& run, StopSignals& stop, HANDLE failed) {
    const GrabOptions& options = run.options;
    const SIZE size = FrameClientSize(run.panel);
    RecordingFile file(options);
    if (!file.Created().Succeeded()) {
        Complain(FailureText(options.outputPath, file.Created()));
        return kNotSaved;
    }
    RegionGrabber grabber(size.cx, size.cy, options.cursor);
    // Each queued buffer holds width times height pixels: 1280x720 gives 921600 values of 4 bytes.
    FrameQueue queue(kQueuedFrames, static_cast<std::size_t>(size.cx) * size.cy);
    GifEncoderThread encoder(queue, size.cx, size.cy, file.Handle(), failed);
    // Returning here skips the loop. The encoder's destructor then joins only a thread that
    // actually started.
    if (!grabber.Ready() || !encoder.Started()) {
        Complain(L"could not prepare the recording of " + SizeText(size.cx, size.cy) +
                 L": memory may be short");
        return kNotSaved;
    }
    const LoopEnd end = RunRecordingLoop(
        ::GetWindow(run.panel, GW_OWNER), grabber, queue, options.framesPerSecond,
        std::uint64_t{options.recordForMs} * 1000, {stop.Event(), run.program.Get(), failed});
    // The encoder finishes before Place, so the file is named only once its last bytes are
    // written. A failed finish leaves it unnamed.
    FileWriteResult written = encoder.Finish(end.endMicroseconds);
    if (written.Succeeded()) written = file.Place();
    // stop.Done() follows Finish and Place whatever their outcome, before any message is shown.
    stop.Done();
    if (!written.Succeeded()) {
        Complain(FailureText(options.outputPath, written));
        return kNotSaved;
    }
    // Losses are told only when the file was written; a failed write returns before them.
    TellLosses(end, queue);
    Tell(options, L"recorded " + SizeText(size.cx, size.cy) + L" " +
                      std::to_wstring(encoder.FramesWritten()) + L" frames " +
                      RecordedSecondsText(end.endMicroseconds / 1000) + L" s " +
                      file.WrittenPath());
    return EndStatus(end);
}

}  // namespace

int Record(const GrabOptions& options) {
    // The name is checked before any window or event is touched, so a bad name changes nothing.
    if (!IsGifName(options.outputPath)) {
        Complain(L"a recording is written as a GIF: --output wants a name ending in .gif, not " +
                 options.outputPath + L"\nSee tessarin-grab --help.");
        return kBadUsage;
    }
    // Ready before the panel learns of the recording: a Capture click may
    // stop it at once.
    StopSignals stop;
    const UniqueKernelHandle failed(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop.Ready() || !failed) {
        Complain(L"could not prepare the recording: " +
                 SystemErrorTextOrCode(HRESULT_FROM_WIN32(::GetLastError())));
        return kNotDelivered;
    }
    GrabRun run(options);
    const int placed =
        RunSteps(run, {ChoosePanelStep, MayStartStep, TakeTurnStep, PlaceFrameStep, CheckInsideStep,
                       CheckOnMonitorStep, LetTurnGoStep, AnnounceStep});
    if (placed != kGrabbed) return placed;
    // The end message is owed only once the start was announced and taken; a refused start sends
    // none.
    const RecordingAnnounced announced(run.panel);
    return RecordAnnounced(run, stop, failed.Get());
}

int StopRecording(const GrabOptions& options) {
    GrabRun run(options);
    // Only the panel is chosen: stopping places no frame and takes no turn.
    if (const int chosen = RunSteps(run, {ChoosePanelStep}); chosen != kGrabbed) return chosen;
    switch (Ask(run.panel, kRecordingStopAsked)) {
        case kRecordingStopSent:
            Tell(options, L"stopped");
            return kGrabbed;
        case kRecordingNoneRuns:
            Complain(L"no recording of this Tessarin runs");
            return kNoRecording;
        default:
            Complain(run.who + L" did not answer the stop");
            return kNotDelivered;
    }
}
