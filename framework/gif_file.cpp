/*
 * Writes a bitmap as a one-image GIF. It copies the bitmap into 32-bit top-down pixels with
 * GetDIBits, hands them to GifWriter as one still, and sends the writer's ready bytes to the file.
 */
#include "framework/gif_file.h"

#include <cstdint>
#include <vector>

#include "framework/dib_format.h"
#include "framework/file_stream.h"
#include "framework/handles.h"

bool WriteReadyGifBytes(GifWriter& writer, HANDLE file) {
    std::vector<std::uint8_t>& ready = writer.Ready();
    if (!ready.empty() && !WriteWhole(file, ready.data(), static_cast<DWORD>(ready.size()))) {
        return false;
    }
    // Clearing only after a successful write keeps the same bytes from being written twice by the
    // next flush.
    ready.clear();
    return true;
}

FileWriteResult WriteGifFile(HBITMAP source, int width, int height, HANDLE file) {
    // The format's sizes are 16 bits wide.
    if (width > 0xFFFF || height > 0xFFFF) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding,
                                       HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    BITMAPINFO info = TopDownDib32(width, height);
    {
        WindowDc screen(nullptr);
        // GetDIBits returns the number of rows copied, so anything other than height is a failure.
        // The screen DC is released at the end of this block, before encoding starts.
        if (::GetDIBits(screen.Get(), source, 0, static_cast<UINT>(height), pixels.data(), &info,
                        DIB_RGB_COLORS) != height) {
            return FileWriteResult::FailedWithLastError(FileWriteStep::kEncoding);
        }
    }
    GifWriter writer(width, height, GifWriter::Kind::kStill);
    writer.AddStill(pixels.data());
    writer.FinishStill();
    if (!WriteReadyGifBytes(writer, file)) {
        return FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
    }
    return {};
}
