// tessarin-grab's own channel to the panel, against the real Tessarin over a
// backdrop of known pixels: each caller gets its own picture whatever else
// writes the clipboard meanwhile, a file grab leaves the clipboard exactly as
// it was, every wait stays inside --timeout, a frame with no inside is
// refused at once, the program's own boxes are never in a picture, and
// --cursor and --delay do what they say.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/handles.h"
#include "grab/rules/exit_status.h"
#include "panel/messages.h"
#include "res/resource.h"
#include "tests/grab/placed_program.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/clipboard_holder.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/text.h"

namespace {

constexpr std::uint32_t kSeed = 73;
constexpr std::uint32_t kOtherSeed = 74;
// About as often as the panel can serve a Copy here, so the clicks stay
// among the callers' requests rather than piling up ahead of them.
constexpr DWORD kCopyEveryMs = 20;
// A hold on the clipboard that a grab must not wait for.
constexpr DWORD kLongHoldMs = 8000;

class GrabChannel : public ::testing::Test {
protected:
    Backdrop backdrop{kSeed};
    TempFolder folder;
};

::testing::AssertionResult FileHoldsBackdrop(const std::wstring& path, const RECT& area,
                                             std::uint32_t seed) {
    const DecodedImage image = DecodeImageFile(path);
    if (!image.decoded) return ::testing::AssertionFailure() << "not decoded";
    if (image.width != area.right - area.left || image.height != area.bottom - area.top) {
        return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height;
    }
    const int mismatches = CompareWithBackdrop(image, area, seed).mismatches;
    if (mismatches != 0) return ::testing::AssertionFailure() << mismatches << " pixels differ";
    return ::testing::AssertionSuccess();
}

// Milliseconds from a process's creation to its end.
DWORD LifetimeMs(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0xFFFFFFFFu;
    auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<DWORD>((ticks(exited) - ticks(created)) / 10000);
}

// Posts Copy to the panel every few milliseconds from a thread of its own.
class CopyClicker {
public:
    explicit CopyClicker(HWND panel)
        : m_thread([this, panel] {
              while (!m_stop) {
                  ClickPanelButton(panel, IDC_COPY);
                  ::Sleep(kCopyEveryMs);
              }
          }) {}
    ~CopyClicker() {
        m_stop = true;
        m_thread.join();
    }
    CopyClicker(const CopyClicker&) = delete;
    CopyClicker& operator=(const CopyClicker&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(GrabChannel, CopyClicksAmongSixCallersNeverTakeTheirPlace) {
    PlacedProgram tessarin(20, 20);
    ASSERT_NE(tessarin.panel, nullptr);
    // A held picture of the frame's region, which Copy puts on the clipboard.
    ClickPanelButton(tessarin.panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(tessarin.frame, tessarin.panel));
    const RECT held = ClientRectOnScreen(tessarin.frame);
    const LONG width = held.right - held.left;
    const LONG height = held.bottom - held.top;
    const RECT regions[] = {
        {400, 300, 400 + width, 300 + height}, {500, 100, 500 + width, 100 + height},
        {100, 400, 100 + width, 400 + height}, {700, 350, 700 + width, 350 + height},
        {300, 500, 300 + width, 500 + height}, {600, 500, 600 + width, 500 + height},
    };
    std::vector<std::wstring> paths;
    std::vector<std::unique_ptr<StartedGrab>> grabs;
    {
        const CopyClicker clicker(tessarin.panel);
        for (size_t i = 0; i < 6; ++i) {
            paths.push_back(folder / (L"shot-" + std::to_wstring(i) + L".png"));
            grabs.push_back(std::make_unique<StartedGrab>(
                L"--timeout 60 " + RectArgument(regions[i]) + L" --output " + Quoted(paths[i])));
        }
        for (auto& grab : grabs) grab->Finish(90000);
    }
    int grabbed = 0;
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("caller " + std::to_string(i));
        if (!FileExists(paths[i])) continue;
        ++grabbed;
        EXPECT_TRUE(FileHoldsBackdrop(paths[i], regions[i], kSeed));
    }
    EXPECT_EQ(grabbed, 6);
    EXPECT_FALSE(tessarin.program.WaitForExit(0));
}

// Text put on the clipboard by a window of this process, with a second format
// that is rendered only when asked for.
class ClipboardOwnerWindow {
public:
    static constexpr UINT kRenderedFormat = CF_OEMTEXT;

    ClipboardOwnerWindow()
        : m_window(::CreateWindowExW(0, L"STATIC", L"clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr, nullptr, nullptr)) {
        ::SetWindowLongPtrW(m_window.Get(), GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(&ClipboardOwnerWindow::Procedure));
        ClipboardSession clipboard(m_window.Get(), 2000);
        if (!clipboard.IsOpen()) return;
        ::EmptyClipboard();
        const std::wstring text = L"the user's text";
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(::GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_UNICODETEXT, block);
        ::SetClipboardData(kRenderedFormat, nullptr);
    }

    HWND Window() const { return m_window.Get(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_RENDERFORMAT) {
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 8);
            std::memcpy(::GlobalLock(block), "later", 6);
            ::GlobalUnlock(block);
            ::SetClipboardData(static_cast<UINT>(wParam), block);
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    UniqueWindow m_window;
};

TEST_F(GrabChannel, FileGrabsLeaveTheClipboardExactlyAsItWas) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    const ClipboardOwnerWindow owner;
    ASSERT_EQ(::GetClipboardOwner(), owner.Window());
    const DWORD sequence = ::GetClipboardSequenceNumber();
    for (int i = 0; i < 3; ++i) {
        const std::wstring path = folder / (L"quiet-" + std::to_wstring(i) + L".bmp");
        const GrabRun run = RunGrab(L"--output " + Quoted(path));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_TRUE(FileHoldsBackdrop(path, tessarin.client, kSeed));
    }
    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence);
    EXPECT_EQ(::GetClipboardOwner(), owner.Window());
    EXPECT_EQ(ClipboardText(), L"the user's text");
    EXPECT_TRUE(::IsClipboardFormatAvailable(ClipboardOwnerWindow::kRenderedFormat));

    // Asked for, the clipboard gets the very picture of the file, from the panel.
    const std::wstring path = folder / L"both.bmp";
    const GrabRun run = RunGrab(L"--clipboard --output " + Quoted(path));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(::GetClipboardOwner(), tessarin.panel);
    EXPECT_TRUE(FileHoldsBackdrop(path, tessarin.client, kSeed));
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(tessarin.client, kSeed));
}

TEST_F(GrabChannel, AClipboardHeldForTwoSecondsNeverFailsAFileGrabAndNeverLeavesABox) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    PutTextOnClipboard(L"held for a while");
    const DWORD sequence = ::GetClipboardSequenceNumber();
    {
        // Held longer than two seconds, so that the file grab is seen to end
        // while the clipboard is still held.
        const DWORD held = ::GetTickCount();
        ClipboardHolder busy(kLongHoldMs);
        ASSERT_TRUE(busy.Holding());
        const std::wstring path = folder / L"held.png";
        const GrabRun run = RunGrab(L"--timeout 10 --output " + Quoted(path));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_LT(::GetTickCount() - held, kLongHoldMs) << "the file grab waited for the clipboard";
        EXPECT_TRUE(FileHoldsBackdrop(path, tessarin.client, kSeed));
    }
    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence);
    EXPECT_EQ(ClipboardText(), L"held for a while");

    // Onto the clipboard: once it is free the picture is there (0), or the
    // panel's answer says busy (8) at once; either way no box.
    {
        ClipboardHolder busy(2000);
        ASSERT_TRUE(busy.Holding());
        const DWORD start = ::GetTickCount();
        const GrabRun run = RunGrab(L"--timeout 10");
        const DWORD took = ::GetTickCount() - start;
        ASSERT_TRUE(run.ended);
        if (run.exitCode == static_cast<DWORD>(kClipboardBusy)) {
            EXPECT_LT(took, 4000u);
            EXPECT_EQ(ClipboardText(), L"held for a while");
        } else {
            EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
            busy.Release();
            EXPECT_TRUE(ClipboardHoldsBackdropBeneath(tessarin.client, kSeed));
        }
    }
    PumpFor(500);
    EXPECT_EQ(MessageBoxesOf(tessarin.program.ProcessId()), std::vector<HWND>{});
}

TEST_F(GrabChannel, ABusyPanelEndsTheCallersInTimeAndNothingIsWrittenForThemLater) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    ClickPanelButton(tessarin.panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(tessarin.frame, tessarin.panel));
    const RECT moved{tessarin.client.left + 40, tessarin.client.top + 30,
                     tessarin.client.right + 40, tessarin.client.bottom + 30};
    PutTextOnClipboard(L"the user's text");
    const DWORD sequence = ::GetClipboardSequenceNumber();
    // One caller must move the frame first, the other asks at once.
    const std::wstring movedPath = folder / L"moved.png";
    const std::wstring askedPath = folder / L"asked.png";
    {
        ClipboardHolder busy(4000);
        ASSERT_TRUE(busy.Holding());
        // The panel's own Copy now waits for the held clipboard, then says so.
        ClickPanelButton(tessarin.panel, IDC_COPY);
        PumpFor(100);
        StartedGrab moving(L"--timeout 0.5 " + RectArgument(moved) + L" --output " +
                           Quoted(movedPath));
        StartedGrab asking(L"--timeout 0.5 --clipboard --output " + Quoted(askedPath));
        for (StartedGrab* caller : {&moving, &asking}) {
            const GrabRun run = caller->Finish(10000);
            ASSERT_TRUE(run.ended);
            EXPECT_EQ(run.exitCode, static_cast<DWORD>(kWaitRanOut)) << run.errors;
            // From the process's start to its end, as the system counted them.
            const DWORD lived = LifetimeMs(caller->Process());
            EXPECT_LT(lived, 1500u) << "a caller outlived its timeout";
            std::printf("[busy panel] a caller with --timeout 0.5 lived %lu ms\n",
                        static_cast<unsigned long>(lived));
        }
        HWND box = WaitForMessageBox(tessarin.program.ProcessId(), 5000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), kClipboardBusyMessage);
        busy.Release();
        // The panel now serves what it was sent meanwhile, in the box's loop.
        PumpFor(1500);
        CloseMessageBox(box);
    }
    PumpFor(1000);
    EXPECT_FALSE(FileExists(movedPath));
    EXPECT_FALSE(FileExists(askedPath));
    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence) << "a late grab reached the clipboard";
    EXPECT_EQ(ClipboardText(), L"the user's text");
    EXPECT_EQ(MessageBoxesOf(tessarin.program.ProcessId()), std::vector<HWND>{});
}

TEST_F(GrabChannel, AFrameWithNoInsideIsRefusedAtOnceAndTheProgramLivesOn) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT before = WindowRectOf(tessarin.frame);
    // The frame's least size: a client area 0 pixels high.
    ::SetWindowPos(tessarin.frame, nullptr, 0, 0, 116, 27,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT empty = ClientRectOnScreen(tessarin.frame);
    ASSERT_TRUE(empty.right <= empty.left || empty.bottom <= empty.top);
    PutTextOnClipboard(L"untouched");
    const std::wstring nothing = folder / L"nothing.png";
    for (const std::wstring& arguments :
         {std::wstring(), L"--output " + Quoted(nothing), std::wstring(L"--cursor --clipboard")}) {
        SCOPED_TRACE(Utf8(arguments));
        const DWORD start = ::GetTickCount();
        const GrabRun run = RunGrab(L"--timeout 5 " + arguments);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kRectRefused)) << run.errors;
        EXPECT_TRUE(Contains(run.errors, "has no inside")) << run.errors;
        EXPECT_LT(::GetTickCount() - start, 2000u);
    }
    ClickPanelButton(tessarin.panel, IDC_CAPTURE);
    HWND box = WaitForMessageBox(tessarin.program.ProcessId(), 5000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), kGrabFailedMessage);
    EXPECT_TRUE(GrabToClipboard(tessarin.panel, 1500) == false);
    CloseMessageBox(box);
    ::PostMessageW(tessarin.panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
    box = WaitForMessageBox(tessarin.program.ProcessId(), 5000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), kGrabFailedMessage);
    CloseMessageBox(box);
    EXPECT_FALSE(tessarin.program.WaitForExit(0));
    EXPECT_EQ(ClipboardText(), L"untouched");
    EXPECT_FALSE(FileExists(nothing));

    // Back to its size, a grab is right again.
    ::SetWindowPos(tessarin.frame, nullptr, before.left, before.top, before.right - before.left,
                   before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
    WaitForScreenToSettle();
    const std::wstring path = folder / L"after.png";
    const GrabRun run = RunGrab(L"--output " + Quoted(path));
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_TRUE(FileHoldsBackdrop(path, ClientRectOnScreen(tessarin.frame), kSeed));
}

TEST_F(GrabChannel, OverAWindowWithNoInsideIsRefusedAndTheFrameStays) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT frameBefore = WindowRectOf(tessarin.frame);
    // A visible popup 200 wide and 0 high: nothing inside.
    const UniqueWindow flat(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"no inside at all",
                                              WS_POPUP | WS_VISIBLE, 300, 300, 200, 0, nullptr,
                                              nullptr, nullptr, nullptr));
    ASSERT_TRUE(flat);
    PumpFor(100);
    const std::wstring path = folder / L"flat.png";
    const GrabRun run = RunGrab(L"--over-window \"no inside at all\" --output " + Quoted(path));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kRectRefused)) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "has no inside")) << run.errors;
    EXPECT_TRUE(SameRect(WindowRectOf(tessarin.frame), frameBefore));
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(MessageBoxesOf(tessarin.program.ProcessId()), std::vector<HWND>{});
}

TEST_F(GrabChannel, TheProgramsOwnMessageBoxIsNeverInThePicture) {
    PlacedProgram tessarin(100, 100);
    ASSERT_NE(tessarin.panel, nullptr);
    // Copy with nothing held: the program's box opens.
    ClickPanelButton(tessarin.panel, IDC_COPY);
    HWND box = WaitForMessageBox(tessarin.program.ProcessId(), 5000);
    ASSERT_NE(box, nullptr);
    WaitForScreenToSettle();
    const RECT boxArea = WindowRectOf(box);
    const std::wstring path = folder / L"beneath.png";
    const GrabRun run = RunGrab(RectArgument(boxArea) + L" --output " + Quoted(path));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_TRUE(FileHoldsBackdrop(path, boxArea, kSeed));
    // Shown again as it was, and still the program's box to close.
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(box) != FALSE; }, 2000));
    CloseMessageBox(box);
}

// The pointer's box on the screen: its hot spot at the parked point.
void FindThePointersBox(POINT parked, RECT& pointerBox) {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetCursorInfo(&info));
    ICONINFO icon{};
    // Wine reads a pointer's shape only in the process that made it; the
    // panel then draws the system's arrow (capture/pointer_drawing.h).
    if (!::GetIconInfo(info.hCursor, &icon)) {
        ASSERT_TRUE(::GetIconInfo(::LoadCursorW(nullptr, IDC_ARROW), &icon));
    }
    const UniqueBitmap mask(icon.hbmMask);
    const UniqueBitmap colour(icon.hbmColor);
    BITMAP maskSize{};
    ::GetObjectW(icon.hbmMask, sizeof maskSize, &maskSize);
    const int boxWidth = maskSize.bmWidth;
    const int boxHeight = icon.hbmColor != nullptr ? maskSize.bmHeight : maskSize.bmHeight / 2;
    pointerBox = RECT{parked.x - static_cast<LONG>(icon.xHotspot),
                      parked.y - static_cast<LONG>(icon.yHotspot),
                      parked.x - static_cast<LONG>(icon.xHotspot) + boxWidth,
                      parked.y - static_cast<LONG>(icon.yHotspot) + boxHeight};
}

// Every pixel that is not the backdrop's lies within the pointer's box.
void ExpectThePointerOnlyWithinItsBox(const std::wstring& path, const RECT& area,
                                      const RECT& pointerBox) {
    const DecodedImage image = DecodeImageFile(path);
    ASSERT_TRUE(image.decoded);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const POINT at{area.left + x, area.top + y};
            if (image.At(x, y) == Backdrop::Pattern(kSeed, at.x, at.y)) continue;
            ++(::PtInRect(&pointerBox, at) ? inside : outside);
        }
    }
    EXPECT_GT(inside, 10) << "no pointer drawn";
    EXPECT_EQ(outside, 0);
}

TEST_F(GrabChannel, TheCursorIsDrawnOnlyWhenAskedAndOnlyWithinItsBox) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    const RECT area = tessarin.client;
    // The pointer is the foreground thread's: a window of this thread,
    // outside the region, takes the foreground, the pointer is parked inside
    // the region and this thread shows the arrow (the backdrop has none).
    const UniqueWindow front(::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"pointer owner",
                                               WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                                               nullptr, nullptr, nullptr));
    ASSERT_TRUE(front);
    ::SetForegroundWindow(front.Get());
    PumpFor(200);
    const POINT parked{area.left + 60, area.top + 50};
    ::SetCursorPos(parked.x, parked.y);
    PumpFor(200);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    const std::wstring plain = folder / L"plain.png";
    const std::wstring pointer = folder / L"pointer.png";
    GrabRun run = RunGrab(L"--output " + Quoted(plain));
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_TRUE(FileHoldsBackdrop(plain, area, kSeed));
    run = RunGrab(L"--cursor --output " + Quoted(pointer));
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;

    RECT pointerBox{};
    ASSERT_NO_FATAL_FAILURE(FindThePointersBox(parked, pointerBox));
    ExpectThePointerOnlyWithinItsBox(pointer, area, pointerBox);
}

TEST_F(GrabChannel, DelayWaitsBeforeTheGrabAndIsNotCountedInTheTimeout) {
    PlacedProgram tessarin(150, 120);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring path = folder / L"delayed.png";
    StartedGrab grab(L"--delay 1.5 --timeout 1 --output " + Quoted(path));
    PumpFor(1000);
    backdrop.ChangePattern(kOtherSeed);
    const GrabRun run = grab.Finish(15000);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_TRUE(FileHoldsBackdrop(path, tessarin.client, kOtherSeed));
}

}  // namespace
