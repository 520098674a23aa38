// Tessarin and tessarin-grab run from a folder of their own, with a DLL of
// ours planted under the name of every DLL they load or could load, in that
// folder and in the working directory, and Wine told to prefer those as
// Windows does: start-up, Capture, Copy, Save in every format through the
// dialog, the About box, a tip and tessarin-grab --output all work, and no
// planted DLL is loaded. A program with the previous import table is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdiplus_api.h"
#include "grab/rules/exit_status.h"
#include "res/resource.h"
#include "res/version.h"
#include "res/window_names.h"
#include "tests/grab/placed_program.h"
#include "tests/planting/planted_folders.h"
#include "tests/save/dialog_driving.h"
#include "tests/save/format_case.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/child_process.h"
#include "tests/support/current_folder.h"
#include "tests/support/environment_variable.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen.h"
#include "tests/support/text.h"
#include "tests/tooltips/tip_driver.h"

namespace {

constexpr std::uint32_t kSeed = 31;
constexpr wchar_t kBareProbe[] = L"bare_probe.exe";
constexpr wchar_t kPreviousImports[] = L"previous_imports.exe";
constexpr DWORD kAboutCommand = 0x0010;

constexpr DWORD kStopped = 99;

// Runs a program to its end, or stops it after the time; its exit code.
DWORD RunToEnd(const std::wstring& program, const std::wstring& arguments) {
    const ChildProcess child = StartChildProcess(program, arguments, CREATE_NO_WINDOW);
    if (::WaitForSingleObject(child.process.Get(), 30000) != WAIT_OBJECT_0) {
        ::TerminateProcess(child.process.Get(), kStopped);
        return kStopped;
    }
    DWORD code = kStopped;
    ::GetExitCodeProcess(child.process.Get(), &code);
    return code;
}

// "Tessarin Ver.:1-0-1-102": the version block's text, read through version.dll.
std::wstring ExpectedVersionLine() {
    const char version[] = TESSARIN_VERSION_TEXT;
    std::wstring numbers(version, version + sizeof version - 1);
    std::replace(numbers.begin(), numbers.end(), L'.', L'-');
    return L"Tessarin Ver.:" + numbers;
}

class Planting : public ::testing::Test {
protected:
    void SetUp() override {
        tessarin = planted.Place(ProgramPath());
        grab = planted.Place(GrabProgramPath());
        probe = planted.Place(BesideThisTest(kBareProbe));
        previous = planted.Place(BesideThisTest(kPreviousImports));
        inWorkingFolder = std::make_unique<CurrentFolderFor>(planted.WorkingFolder());
        ASSERT_TRUE(inWorkingFolder->Changed());
        ASSERT_NO_FATAL_FAILURE(MeasureWhatWineLoadsItself());

        std::vector<std::wstring> checked;
        for (const std::wstring& dll : kPlantedDlls) {
            if (std::find(wineOwn.begin(), wineOwn.end(), dll) == wineOwn.end()) {
                checked.push_back(dll);
            }
        }
        checkedDlls = checked;
        for (const wchar_t* name : {L"Tessarin.exe", L"tessarin-grab.exe"}) {
            overrides.push_back(std::make_unique<NativeFirstFor>(name, checkedDlls, wineOwn));
        }
        programAt = std::make_unique<ScopedEnvironmentVariable>(L"TESSARIN_EXE", tessarin.c_str());
        grabAt = std::make_unique<ScopedEnvironmentVariable>(L"TESSARIN_GRAB_EXE", grab.c_str());
    }

    // A bare program with the planted names native first: what it loads from
    // the planted folders, Wine loads there by itself. A planted DLL that
    // Wine's own DLLs take in place of theirs can stop the probe before its
    // later steps, so it runs again without the names found, until it does
    // everything and loads none.
    void MeasureWhatWineLoadsItself() {
        const TempFolder written;
        std::vector<std::wstring> nativeFirst = kPlantedDlls;
        DWORD outcome = kStopped;
        for (size_t round = 0; round <= kPlantedDlls.size(); ++round) {
            {
                const NativeFirstFor probeOrder(kBareProbe, nativeFirst, wineOwn);
                outcome = RunToEnd(probe, L"\"" + (written / L"probe.png") + L"\"");
            }
            const std::vector<std::wstring> found = planted.MarkedDlls();
            planted.ClearMarkers();
            if (found.empty()) break;
            for (const std::wstring& dll : found) {
                wineOwn.push_back(dll);
                nativeFirst.erase(std::remove(nativeFirst.begin(), nativeFirst.end(), dll),
                                  nativeFirst.end());
            }
        }
        ASSERT_EQ(outcome, 0u) << "the probe's last run (an Outcome of bare_probe.cpp)";
        ASSERT_EQ(SignatureOf(written / L"probe.png"), "PNG") << "its GDI+ wrote a PNG";
        std::sort(wineOwn.begin(), wineOwn.end());
        for (const std::wstring& dll : wineOwn) {
            EXPECT_NE(std::find(kLoadedByWineItself.begin(), kLoadedByWineItself.end(), dll),
                      kLoadedByWineItself.end())
                << Utf8(dll) << " is loaded from the planted folders by a bare program too";
        }
        std::cout << "loaded by Wine itself (left out): " << Listed(wineOwn) << "\n"
                  << "checked: every other of " << Listed(kPlantedDlls) << "\n";
    }

    ::testing::AssertionResult NoPlantedDllLoaded() const {
        const std::vector<std::wstring> markers = planted.Markers();
        if (markers.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "planted DLLs loaded: " << Listed(markers);
    }

    PlantedFolders planted;  // first: it outlives every program run from it
    std::wstring tessarin, grab, probe, previous;
    std::unique_ptr<CurrentFolderFor> inWorkingFolder;
    std::vector<std::wstring> wineOwn;
    std::vector<std::wstring> checkedDlls;
    std::vector<std::unique_ptr<NativeFirstFor>> overrides;
    std::unique_ptr<ScopedEnvironmentVariable> programAt;
    std::unique_ptr<ScopedEnvironmentVariable> grabAt;
};

// The formats in the save dialog's list of types, each decoded again.
const FormatCase kFormats[] = {
    {"bmp", L"shot.bmp", &Gdiplus::ImageFormatBMP, 0, 0, 0},
    {"gif", L"shot.gif", &Gdiplus::ImageFormatGIF, 12.0, 0, 1},
    {"jpg", L"shot.jpg", &Gdiplus::ImageFormatJPEG, 16.0, 0, 2},
    {"png", L"shot.png", &Gdiplus::ImageFormatPNG, 0, 0, 3},
};

TEST_F(Planting, TessarinCapturesCopiesSavesShowsAboutAndTipsWithNoPlantedDll) {
    Backdrop backdrop(kSeed);
    PlacedProgram placed(200, 150);
    ASSERT_NE(placed.panel, nullptr) << "the copy started and showed its panel; planted DLLs "
                                     << "loaded: " << Listed(planted.Markers());
    EXPECT_TRUE(NoPlantedDllLoaded()) << "at start-up";

    // Capture, then Copy: the clipboard holds the screen under the frame.
    PutTextOnClipboard(L"before");
    ClickPanelButton(placed.panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(placed.frame, placed.panel));
    ClickPanelButton(placed.panel, IDC_COPY);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() != L"before"; }, 5000));
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(placed.client, kSeed));

    const TempFolder saved;
    for (const FormatCase& format : kFormats) {
        SCOPED_TRACE(format.name);
        ASSERT_TRUE(SaveThroughTheDialog(placed.program.ProcessId(), placed.panel, format.typeIndex,
                                         saved / format.fileName));
        ::SendMessageTimeoutW(placed.panel, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
        const DecodedImage image = DecodeImageFile(saved / format.fileName);
        ASSERT_TRUE(image.decoded);
        EXPECT_TRUE(::IsEqualGUID(image.format, *format.format));
        ASSERT_EQ(image.width, placed.client.right - placed.client.left);
        ASSERT_EQ(image.height, placed.client.bottom - placed.client.top);
        EXPECT_TRUE(WithinLimits(CompareWithBackdrop(image, placed.client, kSeed), format));
    }

    // The About box shows the version read from the program's version block.
    ::SetForegroundWindow(placed.frame);
    ::PostMessageW(placed.frame, WM_SYSCOMMAND, kAboutCommand, 0);
    HWND about = WaitForWindow(placed.program.ProcessId(), kDialogClass, kAboutCaption);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(WindowText(::GetDlgItem(about, IDC_VERSION_LINE)), ExpectedVersionLine());
    PressButton(about, IDOK);
    ASSERT_TRUE(WaitForClose(about));

    // A button's tip, drawn with AlphaBlend.
    const POINT emptySpot = EmptySpotOf(placed.panel);
    ASSERT_NO_FATAL_FAILURE(ActivatePanelAt(placed.panel, emptySpot));
    RestMouseOn(CentreOf(::GetDlgItem(placed.panel, IDC_COPY)));
    EXPECT_TRUE(WaitUntil([&] { return VisibleTip(placed.program.ProcessId()) != nullptr; }, 5000));

    EXPECT_TRUE(NoPlantedDllLoaded()) << "after every command";
}

TEST_F(Planting, GrabWritesItsFileWithNoPlantedDll) {
    Backdrop backdrop(kSeed);
    PlacedProgram placed(230, 170);
    ASSERT_NE(placed.panel, nullptr) << "planted DLLs loaded: " << Listed(planted.Markers());
    const TempFolder saved;
    const std::wstring path = saved / L"grab.png";

    const GrabRun run = RunGrab(L"--output " + Quoted(path));
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    const DecodedImage image = DecodeImageFile(path);
    ASSERT_TRUE(image.decoded);
    EXPECT_EQ(CompareWithBackdrop(image, placed.client, kSeed).mismatches, 0);
    EXPECT_TRUE(NoPlantedDllLoaded());
}

// The check bites: the import table the programs had before loads the
// planted DLLs of its names before the program's first line.
TEST_F(Planting, ThePreviousImportTableLoadsPlantedDlls) {
    const std::vector<std::wstring> imported = {L"version.dll", L"msimg32.dll", L"gdiplus.dll"};
    const NativeFirstFor order(kPreviousImports, imported, {});
    ASSERT_EQ(RunToEnd(previous, L""), 0u);
    EXPECT_EQ(planted.MarkedDlls(),
              (std::vector<std::wstring>{L"gdiplus.dll", L"msimg32.dll", L"version.dll"}));
}

}  // namespace
