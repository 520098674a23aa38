// Reading back the image files a save wrote, and a folder of its own for each
// test's files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/handles.h"
#include "tests/support/file_bytes.h"

// A file decoded by GDI+ (the system's decoders), as 0x00RRGGBB rows from the top.
struct DecodedImage {
    bool decoded = false;
    GUID format{};  // ImageFormatBMP, ImageFormatPNG, ...
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

DecodedImage DecodeImageFile(const std::wstring& path);

// An animated GIF's frames as GDI+ counts them, and their delays in
// hundredths of a second (PropertyTagFrameDelay, which Wine gives only for
// more than one frame); decoded false when it cannot read the file.
struct GdiplusGifTiming {
    bool decoded = false;
    std::uint32_t frames = 0;
    std::vector<std::uint32_t> delays;  // one a frame, or none
};
GdiplusGifTiming ReadGifTimingWithGdiplus(const std::wstring& path);

// A device-dependent bitmap compatible with the screen, as Capture makes,
// with the pixels of the function (0x00RRGGBB).
UniqueBitmap MakeScreenBitmap(int width, int height,
                              const std::function<std::uint32_t(int x, int y)>& pixel);

bool FileExists(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

// The names in the folder that match the pattern, sorted, without "." and "..".
std::vector<std::wstring> FileNamesIn(const std::wstring& folder,
                                      const std::wstring& pattern = L"*");

// The file's kind by its first bytes: "BMP", "PNG", "GIF", "JPEG" or "".
std::string SignatureOf(const std::wstring& path);

// The resolution the file claims, as its format writes it: "PNG 3780x3780 per
// metre" (pHYs), "JPEG 96x96 per inch" (JFIF), "BMP 3780x3780 per metre";
// "" when it claims none or is of another kind.
std::string ClaimedResolution(const std::wstring& path);

// A new empty folder under the temporary folder, removed with all its files
// when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    // A path inside the folder.
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// A file a test puts outside its own folder, deleted when the object goes,
// on every path out of the test.
class FileRemovedAfter {
public:
    explicit FileRemovedAfter(std::wstring path) : m_path(std::move(path)) {}
    ~FileRemovedAfter() { ::DeleteFileW(m_path.c_str()); }
    FileRemovedAfter(const FileRemovedAfter&) = delete;
    FileRemovedAfter& operator=(const FileRemovedAfter&) = delete;

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// Compares pixels with a reference function over the picture.
struct PixelDifference {
    int mismatches = 0;
    double meanPerChannel = 0;
    int largest = 0;
};
PixelDifference ComparePixels(const DecodedImage& image,
                              const std::function<std::uint32_t(int x, int y)>& expected);
// Compares a file's picture with the backdrop of that seed at the area where
// it was captured.
PixelDifference CompareWithBackdrop(const DecodedImage& image, const RECT& capturedAt,
                                    std::uint32_t seed);
