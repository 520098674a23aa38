// tessarin-grab --record against the real Tessarin under Wine: a window that
// shows known pictures for known times recorded and read back frame by frame
// (composed by the tests' GIF reader, counted and timed again by GDI+), a
// still screen, the frame moved while recording and a resize refused, every
// way a recording ends but the console's (Wine delivers no console control
// event to another process here), and what a killed recorder leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "framework/dib_format.h"
#include "framework/handles.h"
#include "framework/rules/temporary_name.h"
#include "grab/rules/exit_status.h"
#include "res/resource.h"
#include "tests/grab/placed_program.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/environment_variable.h"
#include "tests/support/file_bytes.h"
#include "tests/support/gif_decoder.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"
#include "tests/support/screen.h"
#include "tests/support/text.h"

namespace {

// Pictures of few colours, in window coordinates, each shown for its time in
// turn, over and over.
constexpr int kPictureCount = 4;
constexpr DWORD kShownMs[kPictureCount] = {300, 500, 400, 800};

std::uint32_t PictureColour(int picture, int x, int y, int width, int height) {
    switch (picture) {
        case 0:
            return 0xC00000;
        case 1:
            return x < width / 2 ? 0x00A000 : 0x0000C0;
        case 2:
            return y < height / 2 ? 0xFFFF00 : 0x000000;
        default:
            return (x > width / 3 && x < 2 * width / 3 && y > height / 3 && y < 2 * height / 3)
                       ? 0xFF00FF
                       : 0xFFFFFF;
    }
}

// A window that shows the pictures in turn from a thread of its own, each
// drawn in one copy so that no grab sees half of one. With `cycling` false it
// shows picture 1 only (two colours side by side).
class SequenceWindow {
public:
    SequenceWindow(const RECT& area, bool cycling) : m_area(area), m_cycling(cycling) {
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] { Run(ready); });
        ::WaitForSingleObject(ready, 10000);
        ::CloseHandle(ready);
        WaitForScreenToSettle();
    }
    ~SequenceWindow() {
        m_quit = true;
        if (m_window != nullptr) ::PostMessageW(m_window, WM_NULL, 0, 0);
        m_thread.join();
    }
    SequenceWindow(const SequenceWindow&) = delete;
    SequenceWindow& operator=(const SequenceWindow&) = delete;

    int Width() const { return m_area.right - m_area.left; }
    int Height() const { return m_area.bottom - m_area.top; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<SequenceWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_PAINT && self != nullptr) {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            self->Paint(dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    void Paint(HDC dc) const {
        const int width = Width();
        const int height = Height();
        std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[static_cast<size_t>(y) * width + x] =
                    PictureColour(m_picture, x, y, width, height);
            }
        }
        const BITMAPINFO info = TopDownDib32(width, height);
        ::SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info,
                            DIB_RGB_COLORS);
    }

    void Run(HANDLE ready) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TessarinRecordSequence";
        ::RegisterClassW(&windowClass);
        m_picture = m_cycling ? 0 : 1;
        m_window =
            ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName,
                              L"sequence", WS_POPUP | WS_VISIBLE, m_area.left, m_area.top, Width(),
                              Height(), nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::InvalidateRect(m_window, nullptr, FALSE);
        ::UpdateWindow(m_window);
        ::SetEvent(ready);
        DWORD next = ::GetTickCount() + kShownMs[0];
        while (!m_quit) {
            const DWORD now = ::GetTickCount();
            const DWORD wait = static_cast<LONG>(next - now) > 0 ? next - now : 0;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
            MSG message{};
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::DispatchMessageW(&message);
            }
            if (m_cycling && static_cast<LONG>(::GetTickCount() - next) >= 0) {
                m_picture = (m_picture + 1) % kPictureCount;
                next += kShownMs[m_picture];
                ::InvalidateRect(m_window, nullptr, FALSE);
                ::UpdateWindow(m_window);
            }
        }
        ::DestroyWindow(m_window);
        ::UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
    }

    RECT m_area;
    bool m_cycling;
    std::atomic<int> m_picture{0};
    std::atomic<bool> m_quit{false};
    HWND m_window = nullptr;
    std::thread m_thread;
};

// Which picture the frame shows over the region (at `offset` in the window),
// or -1 when it is none of them exactly.
int PictureOf(const std::vector<std::uint32_t>& pixels, int width, int height, POINT offset,
              const SequenceWindow& window) {
    for (int picture = 0; picture < kPictureCount; ++picture) {
        bool same = true;
        for (int y = 0; y < height && same; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pixels[static_cast<size_t>(y) * width + x] !=
                    PictureColour(picture, x + offset.x, y + offset.y, window.Width(),
                                  window.Height())) {
                    same = false;
                    break;
                }
            }
        }
        if (same) return picture;
    }
    return -1;
}

DecodedGif ReadGif(const std::wstring& path) {
    const std::string bytes = FileBytes(path);
    return DecodeGif(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The second reader agrees on the frames and their delays.
::testing::AssertionResult GdiplusAgrees(const std::wstring& path, const DecodedGif& gif) {
    const GdiplusGifTiming timing = ReadGifTimingWithGdiplus(path);
    if (!timing.decoded) return ::testing::AssertionFailure() << "GDI+ could not read it";
    std::vector<std::uint32_t> ours;
    for (const DecodedGifFrame& frame : gif.frames) ours.push_back(frame.delay);
    if (timing.frames != ours.size()) {
        return ::testing::AssertionFailure()
               << "GDI+ counts " << timing.frames << " frames, ours " << ours.size();
    }
    if (ours.size() > 1 && timing.delays != ours) {
        return ::testing::AssertionFailure()
               << "GDI+ reads " << timing.delays.size() << " frames, ours " << ours.size();
    }
    return ::testing::AssertionSuccess();
}

std::wstring RecordArguments(const RECT& area, const std::wstring& path,
                             const std::wstring& more = L"") {
    return L"--record " + RectArgument(area) + L" --output " + Quoted(path) + more;
}

// A recorder running in the background, started once the frame is placed.
bool WaitForRecording(HWND panel, DWORD timeoutMs = 10000) {
    return WaitUntil(
        [&] {
            wchar_t text[32] = {};
            ::GetDlgItemTextW(panel, IDC_CAPTURE, text, 32);
            return std::wcsncmp(text, L"REC", 3) == 0;
        },
        timeoutMs);
}

void EndProcess(DWORD processId) {
    UniqueKernelHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    ASSERT_NE(process.Get(), nullptr);
    ::TerminateProcess(process.Get(), 1);
    ::WaitForSingleObject(process.Get(), 10000);
}

class GrabRecord : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(GrabRecord, PicturesShownForKnownTimesComeBackInOrderForTheirTimes) {
    const RECT windowArea{300, 200, 660, 460};
    SequenceWindow sequence(windowArea, true);
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 640, 440};
    const std::wstring path = folder / L"sequence.gif";

    const GrabRun run = RunGrab(RecordArguments(region, path, L" --for 2 --fps 10"), 30000);
    ASSERT_TRUE(run.ended) << run.errors;
    ASSERT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    const DecodedGif gif = ReadGif(path);
    ASSERT_EQ(gif.error, "");
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(gif.width, 320);
    ASSERT_EQ(gif.height, 220);
    EXPECT_EQ(run.output, "recorded 320x220 " + std::to_string(gif.frames.size()) +
                              " frames 2.00 s " + Utf8(path) + "\n");
    EXPECT_TRUE(GdiplusAgrees(path, gif));
    // The recording's time, within 20 ms.
    EXPECT_NEAR(static_cast<double>(gif.TotalDelay()), 200.0, 2.0);

    // Each frame is a picture of the sequence; runs of one picture follow the
    // sequence's order and, but for the first and last, last its time.
    std::vector<int> pictures;
    std::vector<std::uint32_t> runs;  // hundredths
    for (const DecodedGifFrame& frame : gif.frames) {
        const int picture = PictureOf(frame.pixels, gif.width, gif.height, {20, 20}, sequence);
        ASSERT_GE(picture, 0) << "a frame that is no picture of the sequence";
        if (!pictures.empty() && pictures.back() == picture) {
            runs.back() += frame.delay;
        } else {
            pictures.push_back(picture);
            runs.push_back(frame.delay);
        }
    }
    ASSERT_GE(pictures.size(), 3u);
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i], (pictures[i - 1] + 1) % kPictureCount) << i;
    }
    for (size_t i = 1; i + 1 < pictures.size(); ++i) {
        EXPECT_NEAR(runs[i] * 10.0, static_cast<double>(kShownMs[pictures[i]]), 100.0)
            << "picture " << pictures[i];
    }
}

TEST_F(GrabRecord, AStillScreenIsOneFrameForTheWholeTime) {
    const RECT windowArea{300, 200, 660, 460};
    SequenceWindow still(windowArea, false);
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 640, 440};
    const std::wstring path = folder / L"still.gif";

    const GrabRun run = RunGrab(RecordArguments(region, path, L" --for 2"), 30000);
    ASSERT_TRUE(run.ended) << run.errors;
    ASSERT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    const DecodedGif gif = ReadGif(path);
    ASSERT_EQ(gif.error, "");
    ASSERT_GE(gif.frames.size(), 1u);
    EXPECT_LE(gif.frames.size(), 2u);
    EXPECT_NEAR(static_cast<double>(gif.TotalDelay()), 200.0, 2.0);
    EXPECT_EQ(PictureOf(gif.frames.back().pixels, gif.width, gif.height, {20, 20}, still), 1);
    EXPECT_TRUE(GdiplusAgrees(path, gif));
}

// --cursor draws the pointer into the frames, near where it is parked, and
// nowhere else; without it the frames are the screen alone.
TEST_F(GrabRecord, ThePointerIsInTheFramesOnlyWhenAsked) {
    const RECT windowArea{300, 200, 660, 460};
    SequenceWindow still(windowArea, false);
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 640, 440};
    const POINT parked{480, 330};
    ::SetCursorPos(parked.x, parked.y);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    const auto record = [&](const wchar_t* name, const wchar_t* extra) {
        const std::wstring path = folder / name;
        const GrabRun run = RunGrab(RecordArguments(region, path, extra), 30000);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        return ReadGif(path);
    };
    const DecodedGif plain = record(L"plain.gif", L" --for 1");
    const DecodedGif pointer = record(L"pointer.gif", L" --for 1 --cursor");
    ASSERT_EQ(plain.error, "");
    ASSERT_EQ(pointer.error, "");
    ASSERT_FALSE(plain.frames.empty());
    ASSERT_FALSE(pointer.frames.empty());
    const std::vector<std::uint32_t>& screen = plain.frames.front().pixels;
    const std::vector<std::uint32_t>& drawn = pointer.frames.front().pixels;
    ASSERT_EQ(screen.size(), drawn.size());
    const int width = region.right - region.left;
    const POINT at{parked.x - region.left, parked.y - region.top};
    int differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] == screen[i]) continue;
        ++differing;
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        EXPECT_TRUE(x >= at.x - 48 && x < at.x + 48 && y >= at.y - 48 && y < at.y + 48)
            << "a pixel away from the pointer differs at " << x << "," << y;
        if (differing > 20 && HasFailure()) break;
    }
    EXPECT_GT(differing, 0) << "no pointer in the recording";
}

// Moved from over the green half to over the blue half while recording; a
// resize meanwhile is refused; a second recording is refused; --stop ends it.
TEST_F(GrabRecord, TheRegionFollowsTheFrameAndItsSizeIsKept) {
    const RECT windowArea{300, 200, 700, 460};  // green left of x 500, blue right
    SequenceWindow halves(windowArea, false);
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 460, 420};
    const std::wstring path = folder / L"moved.gif";

    StartedGrab recorder(RecordArguments(region, path));
    ASSERT_TRUE(WaitForRecording(tessarin.panel));
    PumpFor(500);

    // Refused before it places the frame: the running recording's frame stays.
    const RECT before = WindowRectOf(tessarin.frame);
    const RECT elsewhere{340, 240, 480, 440};
    const GrabRun second = RunGrab(RecordArguments(elsewhere, folder / L"second.gif"));
    EXPECT_EQ(second.exitCode, static_cast<DWORD>(kAlreadyRecording)) << second.errors;
    EXPECT_FALSE(FileExists(folder / L"second.gif"));
    const RECT after = WindowRectOf(tessarin.frame);
    EXPECT_TRUE(::EqualRect(&before, &after));

    const RECT resized{320, 220, 500, 420};
    const GrabRun resize = RunGrab(RectArgument(resized));
    EXPECT_EQ(resize.exitCode, static_cast<DWORD>(kRectRefused)) << resize.errors;

    const RECT moved{540, 220, 680, 420};
    const GrabRun move = RunGrab(RectArgument(moved) + L" --no-wait");
    EXPECT_EQ(move.exitCode, static_cast<DWORD>(kGrabbed)) << move.errors;
    PumpFor(800);

    const GrabRun stop = RunGrab(L"--stop");
    EXPECT_EQ(stop.exitCode, static_cast<DWORD>(kGrabbed)) << stop.errors;
    const GrabRun ended = recorder.Finish(20000);
    ASSERT_TRUE(ended.ended);
    EXPECT_EQ(ended.exitCode, static_cast<DWORD>(kGrabbed)) << ended.errors;
    EXPECT_EQ(RunGrab(L"--stop").exitCode, static_cast<DWORD>(kNoRecording));
    // The frame can be sized again.
    EXPECT_EQ(RunGrab(RectArgument(resized) + L" --no-wait").exitCode,
              static_cast<DWORD>(kGrabbed));

    const DecodedGif gif = ReadGif(path);
    ASSERT_EQ(gif.error, "");
    ASSERT_GE(gif.frames.size(), 2u);
    const auto allOf = [&](const DecodedGifFrame& frame, std::uint32_t colour) {
        for (std::uint32_t pixel : frame.pixels) {
            if (pixel != colour) return false;
        }
        return true;
    };
    EXPECT_TRUE(allOf(gif.frames.front(), 0x00A000));
    EXPECT_TRUE(allOf(gif.frames.back(), 0x0000C0));
    EXPECT_TRUE(GdiplusAgrees(path, gif));
}

// Each way of ending writes a whole GIF of what was recorded, with its status.
TEST_F(GrabRecord, EveryWayOfEndingWritesTheFile) {
    const RECT windowArea{300, 200, 660, 460};
    SequenceWindow sequence(windowArea, true);
    const RECT region{320, 220, 640, 440};
    struct Case {
        const char* name;
        const wchar_t* file;
        DWORD status;
    };
    const Case cases[] = {{"Capture", L"capture.gif", kGrabbed},
                          {"program ended", L"ended.gif", kProgramEnded}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedProgram tessarin(40, 40);
        ASSERT_NE(tessarin.panel, nullptr);
        const std::wstring path = folder / c.file;
        StartedGrab recorder(RecordArguments(region, path));
        ASSERT_TRUE(WaitForRecording(tessarin.panel));
        PumpFor(700);
        if (c.status == kProgramEnded) {
            EndProcess(tessarin.program.ProcessId());
        } else {
            ClickPanelButton(tessarin.panel, IDC_CAPTURE);
        }
        const GrabRun run = recorder.Finish(20000);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.status) << run.errors;
        const DecodedGif gif = ReadGif(path);
        ASSERT_EQ(gif.error, "");
        EXPECT_GE(gif.frames.size(), 1u);
        EXPECT_GE(gif.TotalDelay(), 50u);
        EXPECT_EQ(FileNamesIn(folder.Path(), kTemporaryFilePattern), std::vector<std::wstring>{});
        if (c.status != kProgramEnded) {
            // Not holding: the click stopped the recording and captured nothing.
            EXPECT_FALSE(WaitForImageMode(tessarin.frame, tessarin.panel, 300));
        }
    }
}

TEST_F(GrabRecord, AKilledRecorderLeavesNoFileAndTheNextSaveClearsUp) {
    const RECT windowArea{300, 200, 660, 460};
    SequenceWindow sequence(windowArea, true);
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 640, 440};
    const std::wstring path = folder / L"killed.gif";
    {
        StartedGrab recorder(RecordArguments(region, path));
        ASSERT_TRUE(WaitForRecording(tessarin.panel));
        PumpFor(500);
        ::TerminateProcess(recorder.Process(), 1);
        recorder.Finish(10000);
    }
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(FileNamesIn(folder.Path(), kTemporaryFilePattern).size(), 1u);
    // The panel lets go of the dead recorder: recording starts again.
    const GrabRun again = RunGrab(RecordArguments(region, folder / L"again.gif", L" --for 0.5"));
    EXPECT_EQ(again.exitCode, static_cast<DWORD>(kGrabbed)) << again.errors;
    EXPECT_EQ(FileNamesIn(folder.Path(), kTemporaryFilePattern), std::vector<std::wstring>{});
    EXPECT_EQ(ReadGif(folder / L"again.gif").error, "");
}

TEST_F(GrabRecord, RefusedBeforeAnythingStarts) {
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 640, 440};
    // Not a GIF.
    const GrabRun png = RunGrab(RecordArguments(region, folder / L"clip.png", L" --for 1"));
    EXPECT_EQ(png.exitCode, static_cast<DWORD>(kBadUsage)) << png.errors;
    // Beyond every monitor.
    const GrabRun away = RunGrab(L"--record --rect 20000,20000,300,200 --output " +
                                 Quoted(folder / L"away.gif") + L" --for 1");
    EXPECT_EQ(away.exitCode, static_cast<DWORD>(kRectRefused)) << away.errors;
    // A held picture.
    ClickPanelButton(tessarin.panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(tessarin.frame, tessarin.panel));
    const RECT heldAt = WindowRectOf(tessarin.frame);
    const GrabRun held = RunGrab(L"--record --rect 60,60,320,220 --output " +
                                 Quoted(folder / L"held.gif") + L" --for 1");
    EXPECT_EQ(held.exitCode, static_cast<DWORD>(kRectRefused)) << held.errors;
    const RECT heldAfter = WindowRectOf(tessarin.frame);
    EXPECT_TRUE(::EqualRect(&heldAt, &heldAfter));
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::wstring>{});
}

// A disk that fills up ends the recording with status 9 and leaves nothing.
TEST_F(GrabRecord, AFullDiskEndsTheRecordingAndLeavesNothing) {
    const char* full = std::getenv("TESSARIN_FULL_FOLDER");
    if (full == nullptr) GTEST_SKIP() << "TESSARIN_FULL_FOLDER is not set (tools/test.sh sets it)";
    const std::wstring fullFolder = ToWindowsPath(std::wstring(full, full + std::strlen(full)));
    // Noise of every colour: its first frame alone is larger than the disk's room.
    Backdrop backdrop(91);
    PlacedProgram tessarin(40, 40);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT region{320, 220, 640, 440};
    const std::wstring path = fullFolder + L"\\record-full.gif";
    StartedGrab recorder(RecordArguments(region, path, L" --for 60"));
    // Each new picture is a large frame.
    for (std::uint32_t seed = 92;
         seed < 140 && ::WaitForSingleObject(recorder.Process(), 0) == WAIT_TIMEOUT; ++seed) {
        backdrop.ChangePattern(seed);
        PumpFor(150);
    }
    const GrabRun run = recorder.Finish(30000);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kNotSaved)) << run.errors;
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(FileNamesIn(fullFolder, kTemporaryFilePattern), std::vector<std::wstring>{});
}

// The recorder's private memory now, or its peak where the system keeps one
// (Wine fills PagefileUsage with the private memory, but no peak).
SIZE_T MemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS memory{};
    if (!::GetProcessMemoryInfo(process, &memory, sizeof memory)) return 0;
    return std::max(memory.PeakPagefileUsage, memory.PagefileUsage);
}

// A recording of a changing 1280x720 region: the peak memory of the recorder,
// in bytes, and the GIF read back.
struct LongRecording {
    SIZE_T peak = 0;
    DecodedGif gif;
};

LongRecording RecordChanging(Backdrop& backdrop, const TempFolder& folder, const wchar_t* seconds) {
    LongRecording result;
    const RECT region{0, 0, 1280, 720};
    const std::wstring path = folder / (std::wstring(seconds) + L"s.gif");
    StartedGrab recorder(RecordArguments(region, path, std::wstring(L" --for ") + seconds));
    std::uint32_t seed = 200;
    while (::WaitForSingleObject(recorder.Process(), 0) == WAIT_TIMEOUT) {
        result.peak = std::max(result.peak, MemoryOf(recorder.Process()));
        backdrop.ChangePattern(++seed);
        PumpFor(100);
    }
    const GrabRun run = recorder.Finish(10000);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    const std::string bytes = FileBytes(path);
    // Only the structure and times are read: composing 600 frames of
    // 1280x720 would itself take gigabytes.
    result.gif.error = bytes.size() > 6 && bytes.compare(0, 6, "GIF89a") == 0 &&
                               static_cast<unsigned char>(bytes.back()) == 0x3B
                           ? ""
                           : "not a whole GIF";
    return result;
}

}  // namespace

// Frames are encoded as they come: a recording twelve times as long needs no
// more memory (the goal is 16 MB of each other).
TEST(GrabRecordMemory, ALongRecordingPeaksLikeAShortOne) {
    Backdrop backdrop(199);
    PlacedProgram tessarin(400, 300);
    ASSERT_NE(tessarin.panel, nullptr);
    TempFolder folder;
    const LongRecording shortOne = RecordChanging(backdrop, folder, L"5");
    const LongRecording longOne = RecordChanging(backdrop, folder, L"60");
    EXPECT_EQ(shortOne.gif.error, "");
    EXPECT_EQ(longOne.gif.error, "");
    ASSERT_GT(shortOne.peak, 0u);
    ASSERT_GT(longOne.peak, 0u);
    const double grownMb =
        (static_cast<double>(longOne.peak) - static_cast<double>(shortOne.peak)) / 1048576.0;
    std::printf("recorder peak: 5 s %.1f MB, 60 s %.1f MB\n", shortOne.peak / 1048576.0,
                longOne.peak / 1048576.0);
    EXPECT_LT(grownMb, 16.0);
}
