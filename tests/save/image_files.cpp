/*
 * Reads back files a save wrote, through GDI+ decoding and by parsing their headers, to check
 * format, pixels, GIF frame timing and claimed resolution. Each decoding call opens a GDI+ session
 * for that call alone, independent of the program's own users of GDI+. TempFolder makes a uniquely
 * numbered folder under the temporary path and removes it with everything in it when destroyed.
 * ComparePixels and CompareWithBackdrop score a decoded image against a reference function, and
 * MakeScreenBitmap builds the screen-compatible bitmaps the tests save.
 */
#include "tests/save/image_files.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/backdrop.h"
#include "framework/gdiplus_api.h"
#include "framework/gdiplus_handles.h"
#include "framework/dib_format.h"
#include "framework/handles.h"

namespace {

namespace gp = Gdiplus::DllExports;

// GDI+ for one decoding, independent of the program's own users of it.
class DecoderSession {
public:
    DecoderSession() {
        const Gdiplus::GdiplusStartupInput input;
        // A failed startup leaves the token 0, which Started and the destructor read as not
        // running.
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) m_token = 0;
    }
    ~DecoderSession() {
        if (m_token != 0) Gdiplus::GdiplusShutdown(m_token);
    }
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;
    bool Started() const { return m_token != 0; }

private:
    ULONG_PTR m_token = 0;
};

// Depth first: each subfolder is emptied and removed before its parent. Attributes are reset so
// read-only files can be deleted; failures are ignored.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const UniqueFileSearch search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (search) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(search.Get(), &found));
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

std::vector<std::wstring> FileNamesIn(const std::wstring& folder, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const UniqueFileSearch search(::FindFirstFileW((folder + L"\\" + pattern).c_str(), &found));
    if (!search) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search.Get(), &found));
    // Sorted so tests can compare with a fixed list whatever order the file system enumerates in;
    // empty when nothing matches or the folder is missing.
    std::sort(names.begin(), names.end());
    return names;
}

GdiplusGifTiming ReadGifTimingWithGdiplus(const std::wstring& path) {
    GdiplusGifTiming timing;
    DecoderSession session;
    UniqueGdiplusBitmap owned;
    if (gp::GdipCreateBitmapFromFile(path.c_str(), owned.Receive()) != Gdiplus::Ok) return timing;
    GUID dimension = Gdiplus::FrameDimensionTime;
    UINT frames = 0;
    if (gp::GdipImageGetFrameCount(owned.Get(), &dimension, &frames) != Gdiplus::Ok) return timing;
    // decoded becomes true once the frame count is read, so a file without a delay property still
    // counts as decoded, with no delays.
    timing.frames = frames;
    timing.decoded = true;
    UINT size = 0;
    // The header of a PropertyItem must fit before its value can be read.
    if (gp::GdipGetPropertyItemSize(owned.Get(), PropertyTagFrameDelay, &size) != Gdiplus::Ok ||
        size < sizeof(Gdiplus::PropertyItem)) {
        return timing;
    }
    // The item and its value come back in one block; the value points into it, and assign copies
    // the delays out before the block goes.
    std::vector<std::uint8_t> block(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(block.data());
    if (gp::GdipGetPropertyItem(owned.Get(), PropertyTagFrameDelay, size, item) != Gdiplus::Ok) {
        return timing;
    }
    const auto* delays = static_cast<const std::uint32_t*>(item->value);
    const std::size_t count = item->length / sizeof(std::uint32_t);
    // For example 3 frames with only 2 delays marks the file as not decoded.
    if (count != frames) {
        timing.decoded = false;
        return timing;
    }
    timing.delays.assign(delays, delays + count);
    return timing;
}

DecodedImage DecodeImageFile(const std::wstring& path) {
    DecodedImage image;
    DecoderSession session;
    if (!session.Started()) return image;
    UniqueGdiplusBitmap owned;
    if (gp::GdipCreateBitmapFromFile(path.c_str(), owned.Receive()) != Gdiplus::Ok) return image;
    Gdiplus::GpBitmap* bitmap = owned.Get();
    UINT width = 0;
    UINT height = 0;
    gp::GdipGetImageWidth(bitmap, &width);
    gp::GdipGetImageHeight(bitmap, &height);
    // The format is filled in even when locking fails later.
    gp::GdipGetImageRawFormat(bitmap, &image.format);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<size_t>(width) * height);
    const Gdiplus::GpRect all(0, 0, image.width, image.height);
    Gdiplus::BitmapData data{};
    // Locking as 32bpp RGB makes GDI+ convert every source depth to one uint32 a pixel. A
    // zero-sized image is never locked and stays not decoded.
    if (width > 0 && height > 0 &&
        gp::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB,
                               &data) == Gdiplus::Ok) {
        for (UINT y = 0; y < height; ++y) {
            // Rows are reached through Stride, which may exceed four times the width, multiplied
            // by a signed row number.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride);
            for (UINT x = 0; x < width; ++x) {
                // The top byte is masked off because 32bpp RGB leaves it unused.
                image.pixels[static_cast<size_t>(y) * width + x] = row[x] & 0x00FFFFFF;
            }
        }
        gp::GdipBitmapUnlockBits(bitmap, &data);
        image.decoded = true;
    }
    return image;
}

bool FileExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string SignatureOf(const std::wstring& path) {
    // rfind(prefix, 0) == 0 is a prefix test; a file shorter than a signature matches none.
    const std::string head = FileBytes(path).substr(0, 8);
    if (head.rfind("BM", 0) == 0) return "BMP";
    if (head.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return "PNG";
    if (head.rfind("GIF87a", 0) == 0 || head.rfind("GIF89a", 0) == 0) return "GIF";
    if (head.rfind("\xFF\xD8\xFF", 0) == 0) return "JPEG";
    return "";
}

namespace {

// The first byte is the most significant: 00 00 0E C4 gives 3780. The caller must keep at + count
// inside bytes.
unsigned BigEndian(const std::string& bytes, size_t at, size_t count) {
    unsigned value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

unsigned LittleEndian(const std::string& bytes, size_t at, size_t count) {
    unsigned value = 0;
    // Walks from the last byte so the first ends least significant: C4 0E 00 00 gives 3780.
    for (size_t i = count; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string Resolution(const char* format, unsigned x, unsigned y, const char* unit) {
    return std::string(format) + " " + std::to_string(x) + "x" + std::to_string(y) + " " + unit;
}

// The pHYs chunk, wherever it is among the chunks.
std::string PngResolution(const std::string& bytes) {
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so the next starts
    // at at + 12 + length; the first follows the 8-byte signature. In pHYs the data holds X and Y
    // as 4 bytes each, then the unit byte at at + 16, hence the bound at + 17. The loop stops once
    // a chunk would pass the end.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const unsigned length = BigEndian(bytes, at, 4);
        if (bytes.compare(at + 4, 4, "pHYs") == 0 && length == 9 && at + 17 <= bytes.size()) {
            const unsigned unit = static_cast<unsigned char>(bytes[at + 16]);
            return Resolution("PNG", BigEndian(bytes, at + 8, 4), BigEndian(bytes, at + 12, 4),
                              unit == 1 ? "per metre" : "without unit");
        }
        at += 12 + static_cast<size_t>(length);
    }
    return "";
}

// The JFIF segment, which comes first after the start of the image.
std::string JpegResolution(const std::string& bytes) {
    // After the SOI marker come the APP0 marker at 2, its length at 4 and "JFIF\0" at 6; the units
    // byte is at 13 and the two 2-byte densities at 14 and 16, hence 18 bytes. The five-character
    // std::string keeps the NUL that a plain literal would end at.
    if (bytes.size() < 18 || bytes.compare(2, 2, "\xFF\xE0") != 0 ||
        bytes.compare(6, 5, std::string("JFIF\0", 5)) != 0) {
        return "";
    }
    const unsigned unit = static_cast<unsigned char>(bytes[13]);
    return Resolution("JPEG", BigEndian(bytes, 14, 2), BigEndian(bytes, 16, 2),
                      unit == 1   ? "per inch"
                      : unit == 2 ? "per centimetre"
                                  : "without unit");
}

// biXPelsPerMeter and biYPelsPerMeter of the header after the file's own.
std::string BmpResolution(const std::string& bytes) {
    // The file header takes 14 bytes, so the info header's horizontal and vertical resolutions sit
    // at 14 + 24 = 38 and 42, needing 46 bytes.
    if (bytes.size() < 46) return "";
    return Resolution("BMP", LittleEndian(bytes, 38, 4), LittleEndian(bytes, 42, 4), "per metre");
}

}  // namespace

std::string ClaimedResolution(const std::wstring& path) {
    const std::string kind = SignatureOf(path);
    const std::string bytes = FileBytes(path);
    // GIF and unknown kinds claim no resolution here.
    if (kind == "PNG") return PngResolution(bytes);
    if (kind == "JPEG") return JpegResolution(bytes);
    if (kind == "BMP") return BmpResolution(bytes);
    return "";
}

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, base);
    // The counter is shared by the whole process and incremented atomically, so folders made at
    // once get different numbers, such as tessarin-save-1234-1 and -2.
    static LONG counter = 0;
    const std::wstring stem =
        std::wstring(base) + L"tessarin-save-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
    for (;;) {
        const std::wstring candidate = stem + std::to_wstring(::InterlockedIncrement(&counter));
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            m_path = candidate;
            return;
        }
        // A folder left by an earlier process with the same id makes it try the next number; any
        // other error leaves m_path empty, and the destructor then removes nothing.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return;
    }
}

TempFolder::~TempFolder() {
    if (!m_path.empty()) RemoveTree(m_path);
}

PixelDifference ComparePixels(const DecodedImage& image,
                              const std::function<std::uint32_t(int x, int y)>& expected) {
    PixelDifference difference;
    double total = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t got = image.At(x, y);
            const std::uint32_t wanted = expected(x, y);
            // A pixel counts as a mismatch if any channel differs.
            if (got != wanted) ++difference.mismatches;
            // Shifts 0, 8 and 16 take blue, green and red. For got 0x102030 and wanted 0x0F2035
            // the differences are 5, 0 and 1: total 6, largest 5.
            for (int shift = 0; shift <= 16; shift += 8) {
                const int d = std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                       static_cast<int>((wanted >> shift) & 0xFF));
                total += d;
                difference.largest = std::max(difference.largest, d);
            }
        }
    }
    // Three samples a pixel, so that example's mean is 6 / 3 = 2. The max with 1 keeps an empty
    // image from dividing by zero.
    const double samples = 3.0 * std::max(1, image.width * image.height);
    difference.meanPerChannel = total / samples;
    return difference;
}

PixelDifference CompareWithBackdrop(const DecodedImage& image, const RECT& capturedAt,
                                    std::uint32_t seed) {
    return ComparePixels(image, [&](int x, int y) {
        // Shifted by the capture's origin, so image pixel (0, 0) is compared with the backdrop at
        // (left, top).
        return Backdrop::Pattern(seed, capturedAt.left + x, capturedAt.top + y);
    });
}

UniqueBitmap MakeScreenBitmap(int width, int height,
                              const std::function<std::uint32_t(int x, int y)>& pixel) {
    // Builds the pixels row by row, row y at y * width, then copies them into a bitmap compatible
    // with the screen DC, so its depth is the screen's.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
    }
    WindowDc screen(nullptr);
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
    BITMAPINFO info = TopDownDib32(width, height);
    ::SetDIBits(screen.Get(), bitmap.Get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    return bitmap;
}
