/*
 * Writes a picture as a BMP file. It checks that the sizes fit the format's 32-bit fields, then
 * writes the file header and the info header. It then copies the pixels in strips of whole rows:
 * GetDIBits reads each strip into one reused buffer, and the strip is written at once. A failure
 * reports whether encoding or writing failed.
 */
#include "framework/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/file_stream.h"
#include "framework/handles.h"

namespace {

// About a quarter of a megabyte of rows at a time.
constexpr std::size_t kStripBytes = 256 * 1024;

}  // namespace

FileWriteResult WriteBmpFile(HBITMAP source, int width, int height, LONG pixelsPerMetre,
                             HANDLE file) {
    // Four bytes a pixel: 32-bit rows are always a multiple of four bytes, so BMP rows need no
    // padding.
    const std::uint64_t rowBytes = 4ull * static_cast<std::uint64_t>(width);
    const std::uint64_t pixelBytes = rowBytes * static_cast<std::uint64_t>(height);
    const std::uint64_t headerBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // The format's sizes are 32 bits wide.
    if (headerBytes + pixelBytes > 0xFFFFFFFFull) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding,
                                       HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    }

    BITMAPINFO info{};
    BITMAPINFOHEADER& header = info.bmiHeader;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // positive: rows from the bottom, as BMP files keep them
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    // Fits in a DWORD because of the size check above.
    header.biSizeImage = static_cast<DWORD>(pixelBytes);
    header.biXPelsPerMeter = pixelsPerMetre;
    header.biYPelsPerMeter = pixelsPerMetre;

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfSize = static_cast<DWORD>(headerBytes + pixelBytes);
    // The pixels start right after the two headers, since a 32-bit BI_RGB file has no colour
    // table.
    fileHeader.bfOffBits = static_cast<DWORD>(headerBytes);
    if (!WriteWhole(file, &fileHeader, sizeof fileHeader) ||
        !WriteWhole(file, &header, sizeof header)) {
        return FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
    }

    // For example, width 1000 gives 4000-byte rows, 262144 / 4000 = 65 rows a strip; a row over
    // 256 KiB gives 0, raised to 1; a short picture caps it at its height.
    const int stripRows =
        static_cast<int>(std::clamp<std::uint64_t>(kStripBytes / rowBytes, 1, height));
    std::vector<std::uint32_t> strip(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(stripRows));
    // GetDIBits needs some DC, and the screen's serves; the layout comes from `info`.
    WindowDc screen(nullptr);
    // Scan lines count from the bottom in a bottom-up DIB: the file's order.
    for (int first = 0; first < height; first += stripRows) {
        // The last strip may be shorter.
        const int rows = std::min(stripRows, height - first);
        // Any count other than the rows asked for is taken as failure.
        if (::GetDIBits(screen.Get(), source, static_cast<UINT>(first), static_cast<UINT>(rows),
                        strip.data(), &info, DIB_RGB_COLORS) != rows) {
            return FileWriteResult::FailedWithLastError(FileWriteStep::kEncoding);
        }
        if (!WriteWhole(file, strip.data(), static_cast<DWORD>(rowBytes * rows))) {
            return FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
        }
    }
    return {};
}
