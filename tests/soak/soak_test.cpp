// The real program under a long, mixed load: Capture, Copy and Clear in a
// cycle, with Saves in all four formats, "Right Pos" toggles, frame moves and
// resizes, About boxes and captures to the clipboard from other programs
// interleaved. Every command must be answered within a bound, every picture
// that reaches the clipboard or a file must be the right one, and the
// program's GDI objects, USER objects and private memory must come back to
// where they stood after a warm-up round.
//
// Size: the full soak is 1000 Capture/Copy/Clear cycles, 100 Saves (25 a
// format), 200 toggles, 200 moves and resizes, 50 About boxes and 200
// captures to the clipboard (half by tessarin-grab, half posted by this
// program). The default run does one tenth of each (about a minute); the
// environment variable TESSARIN_SOAK_SCALE counts tenths, so
//     TESSARIN_SOAK_SCALE=10 tools/wine-env.sh tools/wine-run build/x64/tests/soak/soak_test.exe
// runs the full soak (about eight minutes: each capture waits 200 ms
// inside the program by design). Run the program directly for that: CTest
// stops a test after its time limit.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/gdiplus_api.h"
#include "tests/support/grab_process.h"
#include "tests/save/dialog_driving.h"
#include "tests/save/image_files.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "about/about_command.h"
#include "tests/support/file_dialog_ids.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

constexpr wchar_t kSaveCaption[] = L"Save";
constexpr std::uint32_t kSeed = 41;

// Every command is answered within this time, or the program counts as hung.
constexpr DWORD kAnswerBoundMs = 5000;
// Windows that a command opens or closes show or go within this time.
constexpr DWORD kWindowBoundMs = 10000;

// What comes back within these bounds after the warm-up round. The GDI and
// USER figures are exact counts of objects; the memory bound leaves room for
// the heap's own growth and the system's caches (about 0.5 MiB, the same for
// 100 cycles as for 1000), far below what even 100 lost captures (about
// 280 KiB each) would add.
constexpr int kGdiObjectBound = 2;
constexpr int kUserObjectBound = 2;
constexpr SIZE_T kPrivateMemoryBound = 4u << 20;

struct Workload {
    int cycles;  // Capture, Copy, Clear
    int saves;
    int toggles;
    int framePlacements;  // moves while an image is held, moves with resizes while not
    int aboutBoxes;
    int clipboardGrabs;
};

constexpr Workload kFullSoak{1000, 100, 200, 200, 50, 200};
constexpr int kTenths = 10;

// TESSARIN_SOAK_SCALE in tenths of the full soak; 1 when unset, 0 when unreadable.
int ScaleFromEnvironment() {
    const char* text = std::getenv("TESSARIN_SOAK_SCALE");
    if (text == nullptr || *text == '\0') return 1;
    char* end = nullptr;
    const long scale = std::strtol(text, &end, 10);
    return *end == '\0' && scale >= 1 && scale <= 100 ? static_cast<int>(scale) : 0;
}

Workload Scaled(const Workload& full, int tenths) {
    auto part = [&](int count) { return std::max(1, count * tenths / kTenths); };
    return {part(full.cycles),          part(full.saves),      part(full.toggles),
            part(full.framePlacements), part(full.aboutBoxes), part(full.clipboardGrabs)};
}

// Events of one kind spread evenly over the cycles: how many fall in this one.
int DueIn(int cycle, int cycles, int events) {
    return (cycle + 1) * events / cycles - cycle * events / cycles;
}

struct SaveFormat {
    int typeIndex;
    const wchar_t* extension;
    const GUID* format;
    double meanLimit;  // per channel; 0: exact
};

// The dialog's type list, in its order; the limits are those of the save tests.
const SaveFormat kSaveFormats[] = {
    {0, L"bmp", &Gdiplus::ImageFormatBMP, 0},
    {1, L"gif", &Gdiplus::ImageFormatGIF, 12.0},
    {2, L"jpg", &Gdiplus::ImageFormatJPEG, 16.0},
    {3, L"png", &Gdiplus::ImageFormatPNG, 0},
};

// Frame places within a 1280 x 1024 screen that leave room for the panel on
// either side.
const POINT kFramePlaces[] = {{240, 120}, {330, 210}, {260, 330}, {380, 160}, {300, 260}};
const SIZE kFrameSizes[] = {{300, 210}, {360, 260}, {280, 240}, {340, 220}};
constexpr POINT kHomePlace{280, 180};
constexpr SIZE kHomeSize{320, 230};

// Without a desktop window manager (Wine) the visible bounds are the window
// rectangles, so docked means: edges touch and tops are level.
bool IsDocked(HWND frame, HWND panel, bool rightSide) {
    const RECT f = WindowRectOf(frame);
    const RECT p = WindowRectOf(panel);
    return p.top == f.top && (rightSide ? p.left == f.right : p.right == f.left);
}

struct SavedFile {
    std::wstring path;
    const SaveFormat* format;
    int width;
    int height;
};

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        // Away from the panel's buttons, so that no tooltip covers the frame.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);
        frame = program.WaitForFrame();
        ASSERT_NE(frame, nullptr);
        panel = FindPanel(frame);
        ASSERT_NE(panel, nullptr);
        rightPos = ::GetDlgItem(panel, IDC_RIGHT_POS);
        ASSERT_NE(rightPos, nullptr);
    }

    // Sends a message and notes how long the answer took; false when none came
    // within the bound.
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what,
              DWORD_PTR* result = nullptr) {
        const DWORD start = ::GetTickCount();
        DWORD_PTR answer = 0;
        const bool answered = ::SendMessageTimeoutW(window, message, wParam, lParam,
                                                    SMTO_ABORTIFHUNG, kAnswerBoundMs, &answer) != 0;
        const DWORD took = ::GetTickCount() - start;
        if (took > slowestAnswerMs) {
            slowestAnswerMs = took;
            slowestAnswer = what;
        }
        if (result != nullptr) *result = answer;
        return answered;
    }

    // A button's command, sent as its click sends it; answered once done.
    bool Command(int id, const char* what) {
        return Send(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(panel, id)), what);
    }

    // Answered only after everything sent or posted before it.
    bool Answers(const char* what) { return Send(frame, WM_NULL, 0, 0, what); }

    void CaptureNow() {
        captured = ClientRectOnScreen(frame);
        ASSERT_TRUE(Command(IDC_CAPTURE, "Capture"));
        ++done.captures;
        ASSERT_FALSE(IsLayered(frame)) << "Capture " << done.captures << " holds no image";
        ASSERT_TRUE(::IsWindowVisible(frame) && ::IsWindowVisible(panel));
    }

    void CopyNow() {
        const DWORD sequence = ::GetClipboardSequenceNumber();
        ASSERT_TRUE(Command(IDC_COPY, "Copy"));
        ++done.copies;
        ASSERT_NE(::GetClipboardSequenceNumber(), sequence) << "Copy " << done.copies;
        ASSERT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), captured, kSeed), 0)
            << "Copy " << done.copies << " put another picture on the clipboard";
    }

    void ClearNow() {
        ASSERT_TRUE(Command(IDC_CLEAR, "Clear"));
        ++done.clears;
        ASSERT_TRUE(IsLayered(frame)) << "Clear " << done.clears;
    }

    // Through the save dialog, as a user does; the file is decoded at once.
    void SaveNow() {
        const SaveFormat& format = kSaveFormats[done.saves % 4];
        const std::wstring path =
            folder / (L"soak" + std::to_wstring(saved.size()) + L"." + format.extension);
        ClickPanelButton(panel, IDC_SAVE);
        HWND dialog =
            WaitForWindow(program.ProcessId(), kDialogClass, kSaveCaption, kWindowBoundMs);
        ASSERT_NE(dialog, nullptr) << "Save " << done.saves << ": no dialog";
        HWND types = FindControl(dialog, kTypeList, L"ComboBox");
        ASSERT_NE(types, nullptr);
        ::SendMessageTimeoutW(types, CB_SETCURSEL, static_cast<WPARAM>(format.typeIndex), 0,
                              SMTO_ABORTIFHUNG, kAnswerBoundMs, nullptr);
        ::SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(kTypeList, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(types), SMTO_ABORTIFHUNG, kAnswerBoundMs,
                              nullptr);
        SetText(FileNameEdit(dialog, kFileNameEdit), path);
        PressButton(dialog, IDOK);
        ASSERT_TRUE(WaitForClose(dialog, kWindowBoundMs)) << "Save " << done.saves;
        ASSERT_TRUE(Answers("after Save"));
        ++done.saves;
        saved.push_back(
            {path, &format, captured.right - captured.left, captured.bottom - captured.top});
        ExpectIntact(saved.back());
    }

    void ExpectIntact(const SavedFile& file) {
        const DecodedImage image = DecodeImageFile(file.path);
        ASSERT_TRUE(image.decoded) << "unreadable: " << ::testing::PrintToString(file.path);
        EXPECT_TRUE(::IsEqualGUID(image.format, *file.format->format));
        ASSERT_EQ(image.width, file.width);
        ASSERT_EQ(image.height, file.height);
        // Only the last file's picture is known here: it is the one just saved.
        if (&file != &saved.back()) return;
        const PixelDifference difference = CompareWithBackdrop(image, captured, kSeed);
        if (file.format->meanLimit == 0) {
            EXPECT_EQ(difference.mismatches, 0) << ::testing::PrintToString(file.path);
        } else {
            EXPECT_LE(difference.meanPerChannel, file.format->meanLimit);
        }
    }

    void ToggleRightPos() {
        DWORD_PTR before = 0;
        ASSERT_TRUE(Send(rightPos, BM_GETCHECK, 0, 0, "Right Pos state", &before));
        ASSERT_TRUE(Send(rightPos, BM_CLICK, 0, 0, "Right Pos"));
        ++done.toggles;
        DWORD_PTR after = 0;
        ASSERT_TRUE(Send(rightPos, BM_GETCHECK, 0, 0, "Right Pos state", &after));
        ASSERT_NE(after, before) << "toggle " << done.toggles;
        ASSERT_TRUE(IsDocked(frame, panel, after == BST_CHECKED)) << "toggle " << done.toggles;
    }

    // Moves (and, when asked, resizes) the frame from this program. The move is
    // posted to the program's thread, so the bound is that of the next answer.
    void PlaceFrame(POINT place, const SIZE* size) {
        const RECT before = WindowRectOf(frame);
        const int width = size != nullptr ? size->cx : before.right - before.left;
        const int height = size != nullptr ? size->cy : before.bottom - before.top;
        ::SetWindowPos(frame, nullptr, place.x, place.y, width, height,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
        ASSERT_TRUE(Answers("frame move"));
        ++done.placements;
        const RECT now = WindowRectOf(frame);
        ASSERT_EQ(now.left, place.x) << "placement " << done.placements;
        ASSERT_EQ(now.top, place.y);
        ASSERT_EQ(now.right - now.left, width);
        ASSERT_EQ(now.bottom - now.top, height);
        DWORD_PTR checked = 0;
        ASSERT_TRUE(Send(rightPos, BM_GETCHECK, 0, 0, "Right Pos state", &checked));
        ASSERT_TRUE(IsDocked(frame, panel, checked == BST_CHECKED))
            << "placement " << done.placements;
    }

    void ShowAbout() {
        const bool layered = IsLayered(frame);
        ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
        HWND box = WaitForWindow(program.ProcessId(), kDialogClass, kAboutCaption, kWindowBoundMs);
        ASSERT_NE(box, nullptr) << "About " << done.aboutBoxes << ": no box";
        EXPECT_FALSE(::IsWindowEnabled(frame));
        PressButton(box, IDOK);
        ASSERT_TRUE(WaitForClose(box, kWindowBoundMs));
        ASSERT_TRUE(Answers("after About"));
        ++done.aboutBoxes;
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(frame) != FALSE; }, kWindowBoundMs));
        ASSERT_EQ(IsLayered(frame), layered) << "About " << done.aboutBoxes;
    }

    // A capture to the clipboard from another program: tessarin-grab and this
    // test by turns. The frame keeps its mode; the clipboard gets the screen.
    void GrabFromOutside() {
        const bool layered = IsLayered(frame);
        const RECT area = ClientRectOnScreen(frame);
        if (done.grabs % 2 == 0) {
            const GrabRun run =
                RunGrab(L"--pid " + std::to_wstring(program.ProcessId()) + L" --timeout 10", 20000);
            ASSERT_TRUE(run.ended && run.exitCode == 0)
                << "tessarin-grab " << done.grabs << ": " << run.exitCode << " " << run.errors;
        } else {
            ASSERT_TRUE(::GrabToClipboard(panel, kAnswerBoundMs)) << "grab " << done.grabs;
        }
        ASSERT_TRUE(Answers("capture to clipboard"));
        ++done.grabs;
        ASSERT_TRUE(::IsWindowVisible(frame) && ::IsWindowVisible(panel));
        ASSERT_EQ(IsLayered(frame), layered);
        ASSERT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), area, kSeed), 0)
            << "grab " << done.grabs;
    }

    // Home place and size, panel on the right, an image held and copied: the
    // state in which the figures are compared.
    void ReachMeasuringState() {
        if (!IsLayered(frame)) ClearNow();
        PlaceFrame(kHomePlace, &kHomeSize);
        DWORD_PTR checked = 0;
        ASSERT_TRUE(Send(rightPos, BM_GETCHECK, 0, 0, "Right Pos state", &checked));
        if (checked != BST_CHECKED) ToggleRightPos();
        CaptureNow();
        CopyNow();
        ASSERT_TRUE(Answers("measuring state"));
    }

    ResourceFigures ReadFigures(ResourceCounter& counter, const char* when) {
        // Once the windows have painted: a pending paint holds a DC and a region.
        WaitForScreenToSettle();
        ResourceFigures figures;
        EXPECT_TRUE(counter.Read(figures)) << "no report from inside the program " << when;
        std::printf("[soak] %-9s %s\n", when, DescribeFigures(figures).c_str());
        std::fflush(stdout);
        return figures;
    }

    struct Done {
        int captures = 0;
        int copies = 0;
        int clears = 0;
        int saves = 0;
        int toggles = 0;
        int placements = 0;
        int aboutBoxes = 0;
        int grabs = 0;
    };

    // TESSARIN_SOAK_SCALE read and the workload it asks for announced.
    void ChooseTheWorkload(Workload& work) {
        const int tenths = ScaleFromEnvironment();
        ASSERT_GT(tenths, 0) << "TESSARIN_SOAK_SCALE takes tenths of the full soak, 1 to 100";
        work = Scaled(kFullSoak, tenths);
        std::printf(
            "[soak] %d tenth(s) of the full soak: %d cycles of Capture, Copy and Clear, "
            "%d saves, %d Right Pos toggles, %d frame moves and resizes, %d About boxes, "
            "%d captures to the clipboard\n",
            tenths, work.cycles, work.saves, work.toggles, work.framePlacements, work.aboutBoxes,
            work.clipboardGrabs);
    }

    // One of everything first: the first save of each format, the first About
    // box and the first grab load libraries and fill caches that stay.
    void WarmUp() {
        ASSERT_NO_FATAL_FAILURE(ReachMeasuringState());
        for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(SaveNow());
        ASSERT_NO_FATAL_FAILURE(ShowAbout());
        ASSERT_NO_FATAL_FAILURE(GrabFromOutside());
        ASSERT_NO_FATAL_FAILURE(GrabFromOutside());
        ASSERT_NO_FATAL_FAILURE(ClearNow());
        ASSERT_NO_FATAL_FAILURE(ToggleRightPos());
        ASSERT_NO_FATAL_FAILURE(PlaceFrame(kFramePlaces[0], &kFrameSizes[0]));
        ASSERT_NO_FATAL_FAILURE(ReachMeasuringState());
    }

    // One Capture, Copy and Clear with this cycle's share of the other events;
    // placements counts the frame placements made so far.
    void RunCycle(int cycle, const Workload& work, int& placements) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_NO_FATAL_FAILURE(CaptureNow());
        // Moves while an image is held (it goes along); moves with resizes after Clear.
        std::vector<int> resizes;
        for (int n = DueIn(cycle, work.cycles, work.framePlacements); n > 0; --n, ++placements) {
            if (placements % 2 == 0) {
                ASSERT_NO_FATAL_FAILURE(PlaceFrame(kFramePlaces[placements / 2 % 5], nullptr));
            } else {
                resizes.push_back(placements);
            }
        }
        ASSERT_NO_FATAL_FAILURE(CopyNow());
        for (int n = DueIn(cycle, work.cycles, work.saves); n > 0; --n) {
            ASSERT_NO_FATAL_FAILURE(SaveNow());
        }
        for (int n = DueIn(cycle, work.cycles, work.clipboardGrabs); n > 0; --n) {
            ASSERT_NO_FATAL_FAILURE(GrabFromOutside());
        }
        ASSERT_NO_FATAL_FAILURE(ClearNow());
        for (const int placement : resizes) {
            ASSERT_NO_FATAL_FAILURE(
                PlaceFrame(kFramePlaces[placement / 2 % 5], &kFrameSizes[placement / 2 % 4]));
        }
        for (int n = DueIn(cycle, work.cycles, work.toggles); n > 0; --n) {
            ASSERT_NO_FATAL_FAILURE(ToggleRightPos());
        }
        for (int n = DueIn(cycle, work.cycles, work.aboutBoxes); n > 0; --n) {
            ASSERT_NO_FATAL_FAILURE(ShowAbout());
        }
        ASSERT_FALSE(program.WaitForExit(0)) << "the program ended";
    }

    void PrintTheFigures(const Done& soaked, const Done& warmUp, const ResourceFigures& atLaunch,
                         const ResourceFigures& warm, const ResourceFigures& end) {
        std::printf(
            "[soak] done: %d captures, %d copies, %d clears, %d saves, %d toggles, "
            "%d moves/resizes, %d About boxes, %d captures to the clipboard (after a "
            "warm-up of %d saves, %d About, %d grabs); slowest answer %lu ms (%s), bound %lu "
            "ms\n",
            soaked.captures, soaked.copies, soaked.clears, soaked.saves, soaked.toggles,
            soaked.placements, soaked.aboutBoxes, soaked.grabs, warmUp.saves, warmUp.aboutBoxes,
            warmUp.grabs, slowestAnswerMs, slowestAnswer, kAnswerBoundMs);
        std::printf(
            "[soak] change from warm to end: GDI %+d, USER %+d, private memory %+.1f KiB "
            "(from launch to end: %+.1f KiB)\n",
            end.objects.gdiObjects - warm.objects.gdiObjects,
            end.objects.userObjects - warm.objects.userObjects,
            (static_cast<double>(end.privateBytes) - static_cast<double>(warm.privateBytes)) /
                1024.0,
            (static_cast<double>(end.privateBytes) - static_cast<double>(atLaunch.privateBytes)) /
                1024.0);
        std::fflush(stdout);
    }

    static void ExpectEveryEventDone(const Done& soaked, const Workload& work) {
        EXPECT_EQ(soaked.captures, work.cycles);
        EXPECT_EQ(soaked.saves, work.saves);
        EXPECT_EQ(soaked.toggles, work.toggles);
        EXPECT_EQ(soaked.placements, work.framePlacements);
        EXPECT_EQ(soaked.aboutBoxes, work.aboutBoxes);
        EXPECT_EQ(soaked.grabs, work.clipboardGrabs);
    }

    // Nothing saved was lost or changed afterwards.
    void ExpectEverySavedFileStillThere(size_t expectedFiles) {
        EXPECT_EQ(saved.size(), expectedFiles);
        for (const SavedFile& file : saved) {
            const DecodedImage image = DecodeImageFile(file.path);
            EXPECT_TRUE(image.decoded && image.width == file.width && image.height == file.height)
                << ::testing::PrintToString(file.path);
        }
    }

    // Counts that could not be made honestly say so and are not compared.
    static void ExpectTheGdiObjectsBack(const ResourceFigures& warm, const ResourceFigures& end) {
        if (warm.objects.gdiSource != resource_probe::kNoCount &&
            end.objects.gdiSource != resource_probe::kNoCount) {
            EXPECT_LE(end.objects.gdiObjects, warm.objects.gdiObjects + kGdiObjectBound);
        } else {
            std::printf("[soak] GDI objects: no honest count, not compared\n");
        }
    }

    static void ExpectTheUserObjectsBack(const ResourceFigures& warm, const ResourceFigures& end,
                                         int saveDialogs) {
        if (warm.objects.userSource == resource_probe::kFromHandles &&
            end.objects.userSource == resource_probe::kFromHandles) {
            // Wine's save dialog loads its shell view's accelerator table anew each
            // time and never frees it (any program's does; on Windows a loaded
            // table is a shared resource): at most one more a dialog is the
            // system's, not the program's.
            const int tables = end.objects.acceleratorTables - warm.objects.acceleratorTables;
            std::printf("[soak] accelerator tables %+d over %d save dialogs (the system's own)\n",
                        tables, saveDialogs);
            EXPECT_LE(tables, saveDialogs);
            EXPECT_LE(end.objects.userObjects - end.objects.acceleratorTables,
                      warm.objects.userObjects - warm.objects.acceleratorTables + kUserObjectBound);
        } else if (warm.objects.userSource == resource_probe::kFromSystem &&
                   end.objects.userSource == resource_probe::kFromSystem) {
            EXPECT_LE(end.objects.userObjects, warm.objects.userObjects + kUserObjectBound);
        } else {
            std::printf("[soak] USER objects: no honest count, not compared\n");
        }
    }

    static void ExpectThePrivateMemoryBack(const ResourceFigures& warm,
                                           const ResourceFigures& end) {
        ASSERT_GT(warm.privateBytes, 0u) << warm.memorySource;
        EXPECT_LE(end.privateBytes, warm.privateBytes + kPrivateMemoryBound);
    }

    Backdrop backdrop{kSeed};
    RunningProgram program;
    TempFolder folder;
    HWND frame = nullptr;
    HWND panel = nullptr;
    HWND rightPos = nullptr;
    RECT captured{};
    Done done;
    std::vector<SavedFile> saved;
    DWORD slowestAnswerMs = 0;
    const char* slowestAnswer = "";
};

TEST_F(Soak, MixedCommandsStayAnsweredLoseNothingAndGiveBackWhatTheyTake) {
    Workload work{};
    ASSERT_NO_FATAL_FAILURE(ChooseTheWorkload(work));

    ResourceCounter counter(frame);
    ASSERT_EQ(counter.Problem(), "");
    const ResourceFigures atLaunch = ReadFigures(counter, "launch");

    ASSERT_NO_FATAL_FAILURE(WarmUp());
    const ResourceFigures warm = ReadFigures(counter, "warm");
    ASSERT_NO_FATAL_FAILURE(ClearNow());
    const Done warmUp = done;
    done = Done{};
    const size_t warmFiles = saved.size();

    int placements = 0;
    for (int cycle = 0; cycle < work.cycles; ++cycle) {
        ASSERT_NO_FATAL_FAILURE(RunCycle(cycle, work, placements));
    }
    const Done soaked = done;
    ASSERT_NO_FATAL_FAILURE(ReachMeasuringState());
    const ResourceFigures end = ReadFigures(counter, "end");
    PrintTheFigures(soaked, warmUp, atLaunch, warm, end);

    ExpectEveryEventDone(soaked, work);
    ExpectEverySavedFileStillThere(warmFiles + static_cast<size_t>(work.saves));
    ExpectTheGdiObjectsBack(warm, end);
    ExpectTheUserObjectsBack(warm, end, soaked.saves);
    ASSERT_NO_FATAL_FAILURE(ExpectThePrivateMemoryBack(warm, end));

    EXPECT_TRUE(Answers("end"));
    EXPECT_FALSE(program.WaitForExit(0));
}
}  // namespace
