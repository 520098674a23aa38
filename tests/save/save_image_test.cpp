// The image writer in this process: a screen-compatible bitmap of known pixels
// attached, saved in each format, and the files decoded again.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/gdiplus_api.h"
#include "framework/handles.h"
#include "framework/image.h"
#include "framework/save_bitmap.h"
#include "framework/rules/temporary_name.h"
#include "tests/save/extension_cases.h"
#include "tests/save/format_case.h"
#include "tests/save/image_files.h"
#include "framework/dib_format.h"
#include "tests/support/paths.h"

namespace {

// Many colours: every pixel differs from its neighbours in every channel.
std::uint32_t ManyColours(int x, int y) {
    return static_cast<std::uint32_t>(((x * 7 + 3) & 0xFF) << 16 | ((y * 11 + 5) & 0xFF) << 8 |
                                      ((x * 3 + y * 5) & 0xFF));
}

// A smooth picture, as a photograph: JPEG is made for these.
std::uint32_t Smooth(int x, int y) {
    return static_cast<std::uint32_t>((x & 0xFF) << 16 | ((2 * y) & 0xFF) << 8 |
                                      (((x + y) / 2) & 0xFF));
}

// Few colours, as a screenshot of flat controls: 6 of them in blocks.
std::uint32_t FewColours(int x, int y) {
    static const std::uint32_t kColours[] = {0xFFFFFF, 0xF0F0F0, 0x000000,
                                             0x0078D7, 0xE81123, 0x6B6B6B};
    return kColours[((x / 13) + (y / 7) * 2) % 6];
}

// A picture that hardly compresses: each pixel from a hash of its place.
std::uint32_t Noise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(y * 65536 + x) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h & 0xFFFFFFu;
}

// The write Save makes, with the code CImage::Save gives.
HRESULT SaveBitmap(HBITMAP bitmap, const std::wstring& path, const GUID& fileType = GUID_NULL) {
    return SaveBitmapToFile(BorrowedBitmap(bitmap), path.c_str(), fileType).code;
}

constexpr int kWidth = 203;  // odd, so rows of every depth need padding
constexpr int kHeight = 97;

// --- Each format, decoded again ---------------------------------------------------

class SaveImageFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SaveImageFormats, WriteTheBitmapsPixels) {
    const FormatCase& given = GetParam();
    TempFolder folder;
    const UniqueBitmap bitmap = MakeScreenBitmap(kWidth, kHeight, given.picture);
    const std::wstring path = folder / given.fileName;

    ASSERT_EQ(SaveBitmap(bitmap.Get(), path), S_OK);
    EXPECT_EQ(SignatureOf(path), given.signature);
    const DecodedImage image = DecodeImageFile(path);
    ASSERT_TRUE(image.decoded);
    EXPECT_TRUE(::IsEqualGUID(image.format, *given.format));
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const PixelDifference difference = ComparePixels(image, given.picture);
    EXPECT_TRUE(WithinLimits(difference, given));
}

// JPEG loses a little of a smooth picture at its default quality; GIF has at
// most 256 colours for a picture of thousands, and keeps every pixel of one of
// few colours.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveImageFormats,
    ::testing::Values(
        FormatCase{"bmp", L"shot.bmp", &Gdiplus::ImageFormatBMP, 0, 0, 0, "BMP", &ManyColours},
        FormatCase{"png", L"shot.png", &Gdiplus::ImageFormatPNG, 0, 0, 0, "PNG", &ManyColours},
        FormatCase{"jpg", L"shot.jpg", &Gdiplus::ImageFormatJPEG, 2.0, 16, 0, "JPEG", &Smooth},
        FormatCase{"gif", L"shot.gif", &Gdiplus::ImageFormatGIF, 12.0, 48, 0, "GIF", &ManyColours},
        FormatCase{"gif_few_colours", L"few.gif", &Gdiplus::ImageFormatGIF, 0, 0, 0, "GIF",
                   &FewColours},
        FormatCase{"japanese_name", L"\u7121\u984c.png", &Gdiplus::ImageFormatPNG, 0, 0, 0, "PNG",
                   &ManyColours}),
    FormatCaseName);

// --- The format follows the extension ----------------------------------------------

struct ExtensionChoiceCase {
    const char* name;
    const wchar_t* fileName;
    const char* signature;  // "" : nothing may be written
};

class SaveImageExtension : public ::testing::TestWithParam<ExtensionChoiceCase> {};

TEST_P(SaveImageExtension, ChoosesTheFormatOrWritesNothing) {
    const ExtensionChoiceCase& given = GetParam();
    TempFolder folder;
    ::CreateDirectoryW((folder / L"album.png").c_str(), nullptr);
    const UniqueBitmap bitmap = MakeScreenBitmap(31, 17, &ManyColours);
    const std::wstring path = folder / given.fileName;

    const HRESULT result = SaveBitmap(bitmap.Get(), path);
    if (*given.signature != '\0') {
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(SignatureOf(path), given.signature);
    } else {
        EXPECT_TRUE(FAILED(result));
        EXPECT_FALSE(FileExists(path)) << "no file for an extension no encoder declares";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveImageExtension,
    ::testing::Values(ExtensionChoiceCase{"capital_png", L"shot.PNG", "PNG"},
                      ExtensionChoiceCase{"mixed_case_gif", L"shot.Gif", "GIF"},
                      ExtensionChoiceCase{"jpeg_spelled_out", L"shot.jpeg", "JPEG"},
                      ExtensionChoiceCase{"capital_bmp", L"shot.BMP", "BMP"},
                      ExtensionChoiceCase{"last_dot_counts", L"shot.png.jpg", "JPEG"},
                      ExtensionChoiceCase{"folder_with_dot", L"album.png\\shot.bmp", "BMP"},
                      ExtensionChoiceCase{"text_extension", L"shot.txt", ""},
                      ExtensionChoiceCase{"no_extension", L"shot", ""},
                      ExtensionChoiceCase{"dot_only_in_folder", L"album.png\\shot", ""},
                      ExtensionChoiceCase{"trailing_dot", L"shot.", ""},
                      ExtensionChoiceCase{"bmp_then_space", L"shot.bmp copy", ""}),
    [](const ::testing::TestParamInfo<ExtensionChoiceCase>& info) {
        return std::string(info.param.name);
    });

// A save that cannot be made fails and leaves what was at the path: a file of
// an undeclared type as it was, in a missing folder nothing.
TEST(SaveImage, ASaveThatCannotBeMadeFailsAndLeavesWhatWasThere) {
    const struct {
        const char* name;
        const wchar_t* file;
        const char* former;  // the file's content before, or none
    } cases[] = {
        {"an undeclared extension", L"notes.txt", "keep me"},
        {"a missing folder", L"missing\\shot.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring path = folder / c.file;
        if (c.former != nullptr) WriteFileBytes(path, c.former);
        const UniqueBitmap bitmap = MakeScreenBitmap(31, 17, &ManyColours);
        EXPECT_TRUE(FAILED(SaveBitmap(bitmap.Get(), path)));
        if (c.former != nullptr) {
            EXPECT_EQ(FileBytes(path), c.former);
        } else {
            EXPECT_FALSE(FileExists(path));
        }
    }
}

TEST(SaveImage, AGivenFormatOverridesTheExtension) {
    TempFolder folder;
    const std::wstring path = folder / L"shot.dat";
    const UniqueBitmap bitmap = MakeScreenBitmap(31, 17, &ManyColours);
    ASSERT_EQ(SaveBitmap(bitmap.Get(), path, Gdiplus::ImageFormatPNG), S_OK);
    EXPECT_EQ(SignatureOf(path), "PNG");
}

// Each failure names the step that failed and, where the system gave one, its
// error; the file that was there is untouched and nothing is left beside it.
TEST(SaveImage, AFailedWriteTellsItsStepAndTheSystemsError) {
    TempFolder folder;
    const std::wstring locked = folder / L"locked.png";
    WriteFileBytes(locked, "kept");
    const UniqueFileHandle lock(::CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    const std::wstring text = folder / L"notes.txt";
    WriteFileBytes(text, "kept");

    const struct {
        const char* name;
        std::wstring path;
        FileWriteStep step;
        std::vector<HRESULT> codes;  // any of these
    } cases[] = {
        {"locked_target",
         locked,
         FileWriteStep::kReplacing,
         {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)}},
        {"missing_folder",
         folder / L"missing\\shot.png",
         FileWriteStep::kCreatingFile,
         {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)}},
        {"undeclared_extension",
         text,
         FileWriteStep::kNoEncoder,
         {HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)}},
    };
    const UniqueBitmap bitmap = MakeScreenBitmap(31, 17, &ManyColours);
    for (const auto& given : cases) {
        CImage image;
        image.Attach(BorrowedBitmap(bitmap.Get()));
        const FileWriteResult result = image.SaveToFile(given.path.c_str());
        image.Detach();
        EXPECT_FALSE(result.Succeeded()) << given.name;
        EXPECT_EQ(static_cast<int>(result.step), static_cast<int>(given.step)) << given.name;
        EXPECT_NE(std::find(given.codes.begin(), given.codes.end(), result.code), given.codes.end())
            << given.name << ": 0x" << std::hex << result.code;
    }
    EXPECT_EQ(FileNamesIn(folder.Path()), (std::vector<std::wstring>{L"locked.png", L"notes.txt"}));
    EXPECT_EQ(FileBytes(text), "kept");
}

// On a file system with no room (a 64 KB one that tools/test.sh mounts), a
// write fails with the system's error, through our BMP writer and through the
// encoders' stream alike; the file that was there is kept, nothing is left.
TEST(SaveImage, AFullDiskFailsWithTheSystemsErrorAndKeepsTheFileThatWasThere) {
    const char* full = std::getenv("TESSARIN_FULL_FOLDER");
    if (full == nullptr || *full == '\0') GTEST_SKIP() << "TESSARIN_FULL_FOLDER is not set";
    const std::wstring folder = ToWindowsPath(std::wstring(full, full + std::strlen(full)));
    // About 480 KB of pixels: several times the room in every format.
    const UniqueBitmap bitmap = MakeScreenBitmap(400, 300, &Noise);
    for (const wchar_t* name : {L"image-full.bmp", L"image-full.png", L"image-full.jpg"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
        const FileRemovedAfter old(folder + L"\\" + name);
        WriteFileBytes(old.Path(), "kept");
        if (FileBytes(old.Path()) != "kept") GTEST_SKIP() << "no room even for the old file";
        CImage image;
        image.Attach(BorrowedBitmap(bitmap.Get()));
        const FileWriteResult result = image.SaveToFile(old.Path().c_str());
        image.Detach();
        EXPECT_EQ(static_cast<int>(result.step), static_cast<int>(FileWriteStep::kWritingFile));
        EXPECT_TRUE(result.code == HRESULT_FROM_WIN32(ERROR_DISK_FULL) ||
                    result.code == HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL))
            << "0x" << std::hex << result.code;
        EXPECT_EQ(FileBytes(old.Path()), "kept");
        EXPECT_EQ(FileNamesIn(folder, kTemporaryFilePattern), std::vector<std::wstring>{});
    }
}

// The writer's rule and the shell's own agree on every path of the table.
TEST(SaveImage, ExtensionRuleMatchesTheShells) {
    for (const ExtensionCase& given : kExtensionCases) {
        EXPECT_STREQ(::PathFindExtensionW(given.path), given.extension) << given.name;
    }
}

// --- The bitmap is only borrowed ----------------------------------------------------

std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO info = TopDownDib32(width, height);
    WindowDc screen(nullptr);
    ::GetDIBits(screen.Get(), bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

TEST(SaveImage, AttachRecordsTheBitmapAndDetachGivesItBackUnchanged) {
    TempFolder folder;
    UniqueBitmap bitmap = MakeScreenBitmap(kWidth, kHeight, &ManyColours);
    const std::vector<std::uint32_t> before = PixelsOf(bitmap.Get(), kWidth, kHeight);
    BITMAP info{};
    ::GetObjectW(bitmap.Get(), sizeof info, &info);

    {
        CImage image;
        EXPECT_TRUE(image.IsNull());
        image.Attach(BorrowedBitmap(bitmap.Get()));
        EXPECT_FALSE(image.IsNull());
        EXPECT_EQ(image.GetWidth(), kWidth);
        EXPECT_EQ(image.GetHeight(), kHeight);
        EXPECT_EQ(image.GetBPP(), info.bmBitsPixel);
        EXPECT_FALSE(image.IsDIBSection());
        for (const wchar_t* name : {L"a.bmp", L"a.gif", L"a.jpg", L"a.png"}) {
            EXPECT_EQ(image.Save((folder / name).c_str()), S_OK);
        }
        EXPECT_EQ(image.Detach(), bitmap.Get());
        EXPECT_TRUE(image.IsNull());
    }
    // The object is gone: the bitmap is still ours, alive and as it was.
    BITMAP after{};
    ASSERT_EQ(::GetObjectW(bitmap.Get(), sizeof after, &after), static_cast<int>(sizeof after));
    EXPECT_EQ(PixelsOf(bitmap.Get(), kWidth, kHeight), before);
}

TEST(SaveImage, AnImageWithoutABitmapWritesNothing) {
    TempFolder folder;
    CImage image;
    EXPECT_TRUE(FAILED(image.Save((folder / L"empty.png").c_str())));
    EXPECT_FALSE(FileExists(folder / L"empty.png"));
}

// --- GDI+ runs while images need it -------------------------------------------------

TEST(SaveImage, GdiplusStartsAtTheFirstSaveAndStopsWithTheLastImage) {
    ASSERT_FALSE(GdiplusUser::IsRunning()) << "no image alive yet";
    TempFolder folder;
    const UniqueBitmap bitmap = MakeScreenBitmap(31, 17, &ManyColours);
    {
        CImage first;
        EXPECT_FALSE(GdiplusUser::IsRunning()) << "started only when a save needs it";
        first.Attach(BorrowedBitmap(bitmap.Get()));
        ASSERT_EQ(first.Save((folder / L"one.png").c_str()), S_OK);
        EXPECT_TRUE(GdiplusUser::IsRunning());
        {
            CImage second;
            second.Attach(BorrowedBitmap(bitmap.Get()));
            ASSERT_EQ(second.Save((folder / L"two.png").c_str()), S_OK);
            second.Detach();
        }
        EXPECT_TRUE(GdiplusUser::IsRunning()) << "another image is still alive";
        first.Detach();
    }
    EXPECT_FALSE(GdiplusUser::IsRunning()) << "shut down with the last image";

    // And it starts again for the next one.
    CImage again;
    again.Attach(BorrowedBitmap(bitmap.Get()));
    EXPECT_EQ(again.Save((folder / L"three.png").c_str()), S_OK);
    EXPECT_EQ(SignatureOf(folder / L"three.png"), "PNG");
    again.Detach();
}

}  // namespace
