// tessarin-grab --output and --quiet against the real Tessarin over a
// backdrop of known pixels: the file written in each format, decoded and
// compared with the screen beneath the frame; writes that fail for real
// (a folder in the way, a locked file, a missing folder, a full disk) with
// their status, the system's reason and the old file untouched; and what
// the process prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdiplus_api.h"
#include "framework/handles.h"
#include "framework/replace_test_seam.h"
#include "framework/rules/temporary_name.h"
#include "grab/rules/exit_status.h"
#include "tests/support/grab_process.h"
#include "tests/grab/placed_program.h"
#include "tests/save/format_case.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/current_folder.h"
#include "tests/support/environment_variable.h"
#include "tests/support/paths.h"
#include "tests/support/text.h"

namespace {

constexpr std::uint32_t kSeed = 57;
constexpr char kFormerContent[] = "the file as it was before";

// The temporary files the writer makes beside its target.
std::vector<std::wstring> LeftoversIn(const std::wstring& folder) {
    return FileNamesIn(folder, kTemporaryFilePattern);
}

// The marks a file has that a user would notice or that change its caching.
DWORD MarksOf(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) &
           (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_DIRECTORY);
}

class GrabOutput : public ::testing::Test {
protected:
    Backdrop backdrop{kSeed};
    TempFolder folder;
};

class GrabOutputFormats : public GrabOutput, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(GrabOutputFormats, FileHoldsTheScreenBeneathTheFrame) {
    const FormatCase& given = GetParam();
    PlacedProgram tessarin(230, 170);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring path = folder / given.fileName;
    PutTextOnClipboard(L"the user's text");
    const DWORD sequence = ::GetClipboardSequenceNumber();

    const GrabRun run = RunGrab(L"--output " + Quoted(path));
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, "saved " + SizeText(tessarin.client) + " " + Utf8(path) + "\n");

    const DecodedImage image = DecodeImageFile(path);
    ASSERT_TRUE(image.decoded);
    EXPECT_TRUE(::IsEqualGUID(image.format, *given.format));
    ASSERT_EQ(image.width, tessarin.client.right - tessarin.client.left);
    ASSERT_EQ(image.height, tessarin.client.bottom - tessarin.client.top);
    const PixelDifference difference = CompareWithBackdrop(image, tessarin.client, kSeed);
    EXPECT_TRUE(WithinLimits(difference, given));
    // The clipboard is left exactly as it was.
    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence);
    EXPECT_EQ(ClipboardText(), L"the user's text");
    EXPECT_EQ(LeftoversIn(folder.Path()), std::vector<std::wstring>{});
}

// The same limits as the program's Save: the backdrop changes by several
// levels from one pixel to the next, the hardest case for JPEG; for GIF it
// spans the whole colour cube.
INSTANTIATE_TEST_SUITE_P(
    Grab, GrabOutputFormats,
    ::testing::Values(FormatCase{"bmp", L"shot.bmp", &Gdiplus::ImageFormatBMP, 0},
                      FormatCase{"gif", L"shot.GIF", &Gdiplus::ImageFormatGIF, 12.0},
                      FormatCase{"jpg", L"shot.jpeg", &Gdiplus::ImageFormatJPEG, 16.0},
                      FormatCase{"png", L"shot.png", &Gdiplus::ImageFormatPNG, 0}),
    FormatCaseName);

TEST_F(GrabOutput, AnExistingFileIsReplacedByTheWholePicture) {
    PlacedProgram tessarin(200, 150);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring path = folder / L"old.png";
    WriteFileBytes(path, kFormerContent);

    const GrabRun run = RunGrab(L"--output " + Quoted(path));
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    const DecodedImage image = DecodeImageFile(path);
    ASSERT_TRUE(image.decoded);
    EXPECT_EQ(CompareWithBackdrop(image, tessarin.client, kSeed).mismatches, 0);
}

TEST_F(GrabOutput, ARelativePathIsNamedInFullOnTheLine) {
    PlacedProgram tessarin(210, 160);
    ASSERT_NE(tessarin.panel, nullptr);
    GrabRun run;
    {
        // The child starts in this process's current folder.
        const CurrentFolderFor here(folder.Path());
        ASSERT_TRUE(here.Changed());
        run = RunGrab(L"--output here.bmp");
    }
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(run.output,
              "saved " + SizeText(tessarin.client) + " " + Utf8(folder / L"here.bmp") + "\n");
    EXPECT_EQ(SignatureOf(folder / L"here.bmp"), "BMP");
}

// Each failure made for real; the target is checked after whatever held it
// has let go.
// A grab whose write failed: its status, nothing on the output, and one line
// on the errors naming the file and the system's reason.
void ExpectAFailedWriteTold(const GrabRun& run, const std::wstring& path) {
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kNotSaved)) << run.output;
    EXPECT_EQ(run.output, "");
    const std::string start = "tessarin-grab: could not write " + Utf8(path) + ": ";
    EXPECT_EQ(run.errors.rfind(start, 0), 0u) << run.errors;
    // The system's reason follows, on the same line.
    EXPECT_GT(run.errors.size(), start.size() + 3) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
}

// After a failed write: the file that was there keeps its content, a folder
// in the way stays a folder, and where nothing was, nothing is.
void ExpectWhatWasThereLeft(const std::wstring& path, bool hadFile, bool wasAFolder) {
    if (hadFile) {
        EXPECT_EQ(FileBytes(path), kFormerContent);
    } else if (wasAFolder) {
        EXPECT_NE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    } else {
        EXPECT_FALSE(FileExists(path));
    }
}

struct FailedWrite {
    const char* name;
    std::wstring path;
    bool hadFile;
    bool lockedOpen;  // held with no sharing while the grab writes
    bool aFolder;
};

// One write that fails: the grab says why, leaves what was at the path and
// still puts its picture on the clipboard.
void ExpectTheWriteToFail(const FailedWrite& c, const RECT& client) {
    // Opened with no sharing at all, as a program that locks its file does.
    UniqueFileHandle holder;
    if (c.lockedOpen) {
        holder.Reset(::CreateFileW(c.path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
    }
    // With --clipboard, so that the grab itself shows on the clipboard.
    const GrabRun run = RunGrab(L"--clipboard --output " + Quoted(c.path));
    holder.Reset();
    ASSERT_NO_FATAL_FAILURE(ExpectAFailedWriteTold(run, c.path));
    ExpectWhatWasThereLeft(c.path, c.hadFile, c.aFolder);
    // The grab itself did happen.
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(client, kSeed));
}

TEST_F(GrabOutput, AFailedWriteSaysWhyAndLeavesWhatWasThere) {
    PlacedProgram tessarin(240, 180);
    ASSERT_NE(tessarin.panel, nullptr);

    const std::wstring inTheWay = folder / L"folder.png";
    ASSERT_TRUE(::CreateDirectoryW(inTheWay.c_str(), nullptr));
    const std::wstring locked = folder / L"locked.png";
    WriteFileBytes(locked, kFormerContent);
    const std::wstring missing = folder / L"no such folder\\shot.png";

    std::vector<FailedWrite> cases = {
        {"a folder in the way", inTheWay, false, false, true},
        {"a locked file", locked, true, true, false},
        {"a missing folder", missing, false, false, false},
    };
    std::wstring fullFolder;
    std::unique_ptr<FileRemovedAfter> onFullDisk;  // room the later full-disk cases need
    if (const char* full = std::getenv("TESSARIN_FULL_FOLDER")) {
        // A nearly full file system: the write fails half-way.
        fullFolder = ToWindowsPath(std::wstring(full, full + std::strlen(full)));
        onFullDisk = std::make_unique<FileRemovedAfter>(fullFolder + L"\\grab-full.bmp");
        WriteFileBytes(onFullDisk->Path(), kFormerContent);
        cases.push_back({"a full disk", onFullDisk->Path(), true, false, false});
    }

    for (const FailedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ExpectTheWriteToFail(c, tessarin.client));
    }
    EXPECT_EQ(LeftoversIn(folder.Path()), std::vector<std::wstring>{});
    if (!fullFolder.empty()) {
        EXPECT_EQ(LeftoversIn(fullFolder), std::vector<std::wstring>{});
    }
}

// A writer ended between making its new file and moving it into place (the
// test build's seam ends the process right there) leaves that file, hidden;
// the next write into the folder removes it and nothing else: not another
// process's open one, nor files or folders a user named alike.
// A grab into the target whose writer the seam ends before the move: one
// hidden file is left beside it, complete but for the move.
void EndAWriterHalfWay(const std::wstring& target) {
    {
        ScopedEnvironmentVariable endHalfWay(kEndBeforeReplacingVariable, L"1");
        const GrabRun ended = RunGrab(L"--output " + Quoted(target));
        ASSERT_TRUE(ended.ended);
        ASSERT_EQ(ended.exitCode, kEndedBeforeReplacing) << ended.errors;
    }
    EXPECT_FALSE(FileExists(target));
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\'));
    const std::vector<std::wstring> left = LeftoversIn(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(IsTemporaryFileName(left[0])) << Utf8(left[0]);
    // Hidden while it exists. (Wine keeps only the hidden and system marks of
    // a file; the temporary mark is Windows'.)
    EXPECT_EQ(SignatureOf(folder + L"\\" + left[0]), "PNG");
    EXPECT_NE(MarksOf(folder + L"\\" + left[0]) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(GrabOutput, AWriterEndedHalfWayLeavesAHiddenFileThatTheNextWriteRemoves) {
    if (!ProgramHasTestSeams()) GTEST_SKIP() << "the release has no test seams";
    PlacedProgram tessarin(260, 150);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring target = folder / L"shot.png";
    ASSERT_NO_FATAL_FAILURE(EndAWriterHalfWay(target));

    // Another writer's file, still open in that process (this one) as a
    // writer holds it: shared for deleting, so that it can be renamed.
    const std::wstring inUse = folder / TemporaryFileName(0xbeef, 1);
    UniqueFileHandle held(::CreateFileW(inUse.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr));
    ASSERT_TRUE(held);
    // A user's files and folder that only look alike.
    const std::vector<std::wstring> usersOwn = {L"~tsn report.tmp", L"~tsn12.tmp.png",
                                                L"notes.tmp"};
    for (const std::wstring& name : usersOwn) WriteFileBytes(folder / name, kFormerContent);
    const std::wstring aFolder = folder / TemporaryFileName(0xcafe, 2);
    ASSERT_TRUE(::CreateDirectoryW(aFolder.c_str(), nullptr));

    const GrabRun run = RunGrab(L"--output " + Quoted(target));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(SignatureOf(target), "PNG");
    EXPECT_EQ(MarksOf(target), 0u) << "the saved file kept the temporary file's marks";
    EXPECT_EQ(LeftoversIn(folder.Path()),
              (std::vector<std::wstring>{L"~tsn report.tmp", TemporaryFileName(0xbeef, 1),
                                         TemporaryFileName(0xcafe, 2)}));
    for (const std::wstring& name : usersOwn) EXPECT_EQ(FileBytes(folder / name), kFormerContent);
    EXPECT_NE(MarksOf(aFolder) & FILE_ATTRIBUTE_DIRECTORY, 0u);

    // Once its writer lets go, the next write takes that one too.
    held.Reset();
    // A deletion merely left pending while it was open would happen now.
    EXPECT_TRUE(FileExists(inUse)) << "the open file was marked for deletion";
    const GrabRun again = RunGrab(L"--output " + Quoted(folder / L"again.bmp"));
    ASSERT_TRUE(again.ended);
    EXPECT_EQ(again.exitCode, static_cast<DWORD>(kGrabbed)) << again.errors;
    EXPECT_EQ(LeftoversIn(folder.Path()),
              (std::vector<std::wstring>{L"~tsn report.tmp", TemporaryFileName(0xcafe, 2)}));
    EXPECT_EQ(MarksOf(folder / L"again.bmp"), 0u);
}

// Past MAX_PATH the writer addresses the file in the system's long form.
TEST_F(GrabOutput, APathPastMaxPathIsWritten) {
    PlacedProgram tessarin(250, 140);
    ASSERT_NE(tessarin.panel, nullptr);
    std::wstring deep = folder.Path() + L"\\" + std::wstring(150, L'd');
    ASSERT_TRUE(::CreateDirectoryW(deep.c_str(), nullptr));
    const std::wstring path =
        deep + L"\\" + std::wstring(MAX_PATH + 40 - deep.size() - 5, L'n') + L".png";
    ASSERT_EQ(path.size(), static_cast<size_t>(MAX_PATH + 40));

    const GrabRun run = RunGrab(L"--output " + Quoted(path));
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(run.output, "saved " + SizeText(tessarin.client) + " " + Utf8(path) + "\n");
    const std::wstring longForm = L"\\\\?\\" + path;
    EXPECT_EQ(SignatureOf(longForm), "PNG");
    const DecodedImage image = DecodeImageFile(longForm);
    ASSERT_TRUE(image.decoded);
    EXPECT_EQ(CompareWithBackdrop(image, tessarin.client, kSeed).mismatches, 0);
    ::DeleteFileW(longForm.c_str());
}

TEST_F(GrabOutput, AnUndeclaredExtensionIsBadUsageAndGrabsNothing) {
    PlacedProgram tessarin(220, 160);
    ASSERT_NE(tessarin.panel, nullptr);
    PutTextOnClipboard(L"untouched");
    for (const wchar_t* name : {L"notes.txt", L"shot", L"shot.png.", L"archive.tar.gz"}) {
        const std::wstring path = folder / name;
        const GrabRun run = RunGrab(L"--output " + Quoted(path));
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kBadUsage)) << Utf8(name);
        EXPECT_TRUE(Contains(run.errors, "no image encoder takes the extension")) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(FileExists(path));
    }
    EXPECT_EQ(ClipboardText(), L"untouched");
    EXPECT_EQ(LeftoversIn(folder.Path()), std::vector<std::wstring>{});
}

TEST_F(GrabOutput, QuietPrintsNothingOnSuccessAndStillComplains) {
    PlacedProgram tessarin(190, 150);
    ASSERT_NE(tessarin.panel, nullptr);
    const std::wstring path = folder / L"quiet.png";
    const struct {
        std::wstring arguments;
        GrabExitStatus status;
        bool errors;
    } cases[] = {
        {L"--quiet", kGrabbed, false},
        {L"--quiet --output " + Quoted(path), kGrabbed, false},
        {L"--no-wait --quiet", kGrabbed, false},
        {L"--quiet --output " + Quoted(folder / L"missing\\x.png"), kNotSaved, true},
        {L"--quiet --pid 4", kNoProgramWithPid, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.arguments));
        const GrabRun run = RunGrab(c.arguments);
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(c.status)) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(!run.errors.empty(), c.errors) << run.errors;
        // --no-wait ends before the grab: let it finish before the next run.
        PumpFor(600);
    }
    EXPECT_EQ(SignatureOf(path), "PNG");
}

}  // namespace
