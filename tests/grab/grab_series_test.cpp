// tessarin-grab --output with a numbered name against the real Tessarin over
// a backdrop of known pixels: each run writes the next number, with its own
// picture decoded and compared pixel by pixel; the folder's existing names
// decide the next one; callers at the same moment each get a file of their
// own; and nothing of a run is left beside the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grab/rules/exit_status.h"
#include "tests/grab/placed_program.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/text.h"

namespace {

constexpr std::uint32_t kSeed = 61;

std::wstring OutputArgument(const std::wstring& path) {
    return L"--output \"" + path + L"\"";
}

std::string SavedLine(const RECT& area, const std::wstring& path) {
    return "saved " + SizeText(area) + " " + Utf8(path) + "\n";
}

// The file decodes to the backdrop of the seed beneath the area.
::testing::AssertionResult FileShowsBackdrop(const std::wstring& path, const RECT& area,
                                             std::uint32_t seed) {
    const DecodedImage image = DecodeImageFile(path);
    if (!image.decoded) return ::testing::AssertionFailure() << Utf8(path) << " does not decode";
    if (image.width != area.right - area.left || image.height != area.bottom - area.top) {
        return ::testing::AssertionFailure() << Utf8(path) << " is " << image.width << "x"
                                             << image.height << ", not " << SizeText(area);
    }
    const int mismatches = CompareWithBackdrop(image, area, seed).mismatches;
    if (mismatches != 0) {
        return ::testing::AssertionFailure()
               << mismatches << " pixels of " << Utf8(path) << " differ from what lay beneath";
    }
    return ::testing::AssertionSuccess();
}

class GrabSeries : public ::testing::Test {
protected:
    Backdrop backdrop{kSeed};
    TempFolder folder;
};

TEST_F(GrabSeries, ThreeRunsWriteOneToThreeEachWithItsOwnPicture) {
    PlacedProgram tessarin(220, 160);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring pattern = folder / L"shot-###.png";
    const std::uint32_t seeds[] = {kSeed, kSeed + 1, kSeed + 2};
    const wchar_t* names[] = {L"shot-001.png", L"shot-002.png", L"shot-003.png"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        // Another picture beneath for each run: each file must hold its own.
        backdrop.ChangePattern(seeds[i]);
        const GrabRun run = RunGrab(OutputArgument(pattern));
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.output, SavedLine(tessarin.client, folder / names[i]));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(FileShowsBackdrop(folder / names[i], tessarin.client, seeds[i]));
    }
    // No counter, no private copy, nothing else.
    EXPECT_EQ(FileNamesIn(folder.Path()),
              (std::vector<std::wstring>{names[0], names[1], names[2]}));
}

TEST_F(GrabSeries, TheFoldersNamesDecideTheNextNumber) {
    PlacedProgram tessarin(240, 150);
    ASSERT_NE(tessarin.panel, nullptr);
    const struct {
        const char* name;
        const wchar_t* pattern;
        std::vector<std::wstring> existing;
        const wchar_t* written;
    } cases[] = {
        {"after a gap", L"shot-###.png", {L"shot-002.png", L"shot-007.png"}, L"shot-008.png"},
        {"names that only look alike",
         L"shot-###.png",
         {L"shot-01a.png", L"shot-0009.png", L"shot-5.png", L"shot-004.png.bak"},
         L"shot-001.png"},
        {"the extension's case", L"shot-###.PNG", {L"shot-003.png"}, L"shot-004.PNG"},
        {"past the run's width", L"n-##.bmp", {L"n-99.bmp"}, L"n-100.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder own;
        for (const std::wstring& name : c.existing) WriteFileBytes(own / name, "before");
        const GrabRun run = RunGrab(OutputArgument(own / c.pattern));
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(run.output, SavedLine(tessarin.client, own / c.written));
        EXPECT_TRUE(FileShowsBackdrop(own / c.written, tessarin.client, kSeed));
        for (const std::wstring& name : c.existing) EXPECT_EQ(FileBytes(own / name), "before");
        EXPECT_EQ(FileNamesIn(own.Path()).size(), c.existing.size() + 1);
    }
}

TEST_F(GrabSeries, AFailedWriteTakesNoNumberAndLeavesNothing) {
    PlacedProgram tessarin(200, 170);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring pattern = folder / L"missing\\shot-##.png";
    const GrabRun run = RunGrab(OutputArgument(pattern));
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kNotSaved)) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors.rfind("tessarin-grab: could not write " + Utf8(pattern) + ": ", 0), 0u)
        << run.errors;
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::wstring>{});

    // Two runs of # are bad usage: nothing is grabbed or written.
    PutTextOnClipboard(L"untouched");
    const GrabRun twoRuns = RunGrab(OutputArgument(folder / L"a-##-##.png"));
    ASSERT_TRUE(twoRuns.ended) << twoRuns.errors;
    EXPECT_EQ(twoRuns.exitCode, static_cast<DWORD>(kBadUsage)) << twoRuns.errors;
    EXPECT_TRUE(Contains(twoRuns.errors, "at most one run of #")) << twoRuns.errors;
    EXPECT_EQ(ClipboardText(), L"untouched");
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::wstring>{});
}

// The files the callers named on their lines, in their order, after checking
// that each succeeded and that together they are the pattern's first five
// numbers, each once, and nothing else is in the folder.
std::vector<std::wstring> FiveDifferentFiles(const std::vector<GrabRun>& runs,
                                             const TempFolder& folder) {
    std::vector<std::wstring> written;
    for (const GrabRun& run : runs) {
        EXPECT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        // "saved WxH <folder>\crowd-NNN.png"
        const std::string marker = Utf8(folder.Path()) + "\\crowd-";
        const size_t at = run.output.find(marker);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no file named in '" << run.output << "'";
            return {};
        }
        const std::string name = run.output.substr(at + marker.size() - 6, 13);
        written.push_back(folder / std::wstring(name.begin(), name.end()));
    }
    std::vector<std::wstring> sorted = written;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::wstring> expected;
    for (const wchar_t* name : {L"crowd-001.png", L"crowd-002.png", L"crowd-003.png",
                                L"crowd-004.png", L"crowd-005.png"}) {
        expected.push_back(folder / name);
    }
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(FileNamesIn(folder.Path()).size(), 5u);
    return written;
}

// Five callers at the same moment, over the frame itself or each with a
// region of its own: five different numbers, and each file holds the backdrop
// beneath its own caller's region (the file named on that caller's line).
struct CrowdCase {
    const char* name;
    POINT frameAt;
    bool ownRegions;
};

class GrabSeriesCrowd : public GrabSeries, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(GrabSeriesCrowd, FiveCallersAtOnceGetFiveDifferentNumbersAndTheirOwnPictures) {
    const CrowdCase& given = GetParam();
    PlacedProgram tessarin(given.frameAt.x, given.frameAt.y);
    ASSERT_NE(tessarin.panel, nullptr);
    std::vector<RECT> regions;
    std::vector<std::wstring> arguments;
    for (int i = 0; i < 5; ++i) {
        std::wstring region;
        if (given.ownRegions) {
            regions.push_back({120 + 60 * i, 90 + 40 * i, 120 + 60 * i + 300 + 10 * i,
                               90 + 40 * i + 200 + 6 * i});
            region = RectArgument(regions.back()) + L" ";
        } else {
            regions.push_back(tessarin.client);
        }
        arguments.push_back(region + L"--timeout 30 " + OutputArgument(folder / L"crowd-###.png"));
    }
    const std::vector<GrabRun> runs = RunGrabsAtOnce(arguments, 120000);
    const std::vector<std::wstring> written = FiveDifferentFiles(runs, folder);
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE("caller " + std::to_string(i));
        EXPECT_EQ(runs[i].output, SavedLine(regions[i], written[i]));
        EXPECT_TRUE(FileShowsBackdrop(written[i], regions[i], kSeed));
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, GrabSeriesCrowd,
                         ::testing::Values(CrowdCase{"over_the_frame", {150, 120}, false},
                                           CrowdCase{"own_regions", {100, 100}, true}),
                         [](const ::testing::TestParamInfo<CrowdCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
