#include "framework/image.h"

#include <cstdlib>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/rules/encoder_match.h"
#include "framework/com_handles.h"
#include "framework/gdiplus_api.h"
#include "framework/gdiplus_handles.h"
#include "framework/gdiplus_library.h"
#include "framework/handles.h"
#include "framework/replace_file.h"
#include "framework/bmp_file.h"
#include "framework/dib_format.h"
#include "framework/file_stream.h"
#include "framework/gif_file.h"

namespace {

// One picture pixel per screen pixel at 100 %: GDI+ would stamp the display's
// DPI into new bitmaps, and a file claiming 144 opens at two thirds of its size.
constexpr Gdiplus::REAL kScreenDpi = 96.0f;
constexpr LONG kScreenPixelsPerMetre = static_cast<LONG>(kScreenDpi / 0.0254 + 0.5);  // 3780

// The encoders that GDI+ offers, in its own order.
class EncoderList {
public:
    bool Load() {
        UINT count = 0;
        UINT size = 0;
        if (GdiplusCalls().GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok) return false;
        if (size < count * sizeof(Gdiplus::ImageCodecInfo)) return false;
        m_block.resize(size);
        if (count > 0 &&
            GdiplusCalls().GdipGetImageEncoders(count, size, Codecs()) != Gdiplus::Ok) {
            return false;
        }
        m_count = count;
        return true;
    }

    const Gdiplus::ImageCodecInfo* ForExtension(std::wstring_view extension) {
        std::vector<std::wstring_view> extensionLists;
        for (UINT i = 0; i < m_count; ++i) {
            const wchar_t* list = Codecs()[i].FilenameExtension;
            extensionLists.push_back(list != nullptr ? list : L"");
        }
        const auto found = FindEncoderForExtension(extensionLists, extension);
        return found ? &Codecs()[*found] : nullptr;
    }

    const Gdiplus::ImageCodecInfo* ForFormat(const GUID& format) {
        for (UINT i = 0; i < m_count; ++i) {
            if (::IsEqualGUID(Codecs()[i].FormatID, format)) return &Codecs()[i];
        }
        return nullptr;
    }

private:
    Gdiplus::ImageCodecInfo* Codecs() {
        return reinterpret_cast<Gdiplus::ImageCodecInfo*>(m_block.data());
    }

    std::vector<BYTE> m_block;  // the codec records, followed by their strings
    UINT m_count = 0;
};

// The bitmap's pixels as 32-bit 0x00RRGGBB values, rows from the top. GetDIBits
// into memory of our own is much faster than letting GDI+ read the handle.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO info = TopDownDib32(width, height);
    WindowDc screen(nullptr);
    return ::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                       DIB_RGB_COLORS) == height;
}

// 32 bits a pixel with no alpha, over the pixels in place.
bool MakeRgbBitmap(int width, int height, std::vector<std::uint32_t>& pixels,
                   UniqueGdiplusBitmap& bitmap) {
    return GdiplusCalls().GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppRGB,
                                                    reinterpret_cast<BYTE*>(pixels.data()),
                                                    bitmap.Receive()) == Gdiplus::Ok;
}

// Writes a new file beside the target through `write` (given its handle),
// then puts it in its place: a failed write (disk full) must not destroy a
// file that was there.
template <class Writing>
FileWriteResult WriteReplacing(const wchar_t* path, const FilePlacement& placement,
                               Writing&& write) {
    ReplacingFile file;
    FileWriteResult result = file.Create(path);
    if (result.Succeeded()) result = write(file.Handle());
    return result.Succeeded() ? file.Place(placement) : result;
}

// Encoded straight into the file: the time grows with the file's size alone,
// and a failed write keeps the system's own error.
FileWriteResult Encode(const UniqueGdiplusBitmap& bitmap, const CLSID& encoder, HANDLE file) {
    const ComRef<FileStream> stream = FileStream::Over(file);
    if (stream.Get() == nullptr) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding, E_OUTOFMEMORY);
    }
    const Gdiplus::Status status =
        GdiplusCalls().GdipSaveImageToStream(bitmap.Get(), stream.Get(), &encoder, nullptr);
    if (stream->FirstError() != ERROR_SUCCESS) {
        return FileWriteResult::Failed(FileWriteStep::kWritingFile,
                                       HRESULT_FROM_WIN32(stream->FirstError()));
    }
    if (status != Gdiplus::Ok) return FileWriteResult::Failed(FileWriteStep::kEncoding, E_FAIL);
    return {};
}

FileWriteResult Write(HBITMAP source, int width, int height, const wchar_t* path,
                      const GUID& fileType, const FilePlacement& placement) {
    EncoderList encoders;
    if (!encoders.Load()) return FileWriteResult::Failed(FileWriteStep::kImaging, E_FAIL);
    const Gdiplus::ImageCodecInfo* encoder = ::IsEqualGUID(fileType, GUID_NULL)
                                                 ? encoders.ForExtension(PathExtension(path))
                                                 : encoders.ForFormat(fileType);
    if (encoder == nullptr) {
        return FileWriteResult::Failed(FileWriteStep::kNoEncoder,
                                       HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    }
    // A BMP needs no encoder: written strip by strip, with no fresh buffer of
    // the whole picture, whose first touch would cost more than the writing.
    if (::IsEqualGUID(encoder->FormatID, kGdiplusFormatBmp)) {
        return WriteReplacing(path, placement, [&](HANDLE file) {
            return WriteBmpFile(source, width, height, kScreenPixelsPerMetre, file);
        });
    }

    // A GIF by our own writer: the system's is slow on large pictures, and
    // Wine's writes broken files from deep bitmaps.
    if (::IsEqualGUID(encoder->FormatID, kGdiplusFormatGif)) {
        return WriteReplacing(path, placement, [&](HANDLE file) {
            return WriteGifFile(source, width, height, file);
        });
    }

    // Declared before the bitmap that borrows them, so they outlive it.
    std::vector<std::uint32_t> pixels;
    if (!ReadPixels(source, width, height, pixels)) {
        return FileWriteResult::FailedWithLastError(FileWriteStep::kEncoding);
    }
    UniqueGdiplusBitmap bitmap;
    if (!MakeRgbBitmap(width, height, pixels, bitmap) ||
        GdiplusCalls().GdipBitmapSetResolution(bitmap.Get(), kScreenDpi, kScreenDpi) !=
            Gdiplus::Ok) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding, E_FAIL);
    }
    return WriteReplacing(path, placement,
                          [&](HANDLE file) { return Encode(bitmap, encoder->Clsid, file); });
}

// Sizes whose 32-bit pixel rows and whole picture can be addressed.
bool SizeFitsAddressSpace(int width, int height) {
    if (width <= 0 || height <= 0 || width > 0x1FFFFFFF) return false;
    const unsigned long long bytes =
        4ull * static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    return bytes <= static_cast<unsigned long long>(SIZE_MAX) / 2;
}

}  // namespace

void CImage::Attach(BorrowedBitmap bitmap) {
    Detach();
    m_bitmap = bitmap;
    DIBSECTION section{};
    const int filled = ::GetObjectW(bitmap.Get(), sizeof section, &section);
    if (filled < static_cast<int>(sizeof(BITMAP))) return;
    m_width = section.dsBm.bmWidth;
    m_height = std::abs(section.dsBm.bmHeight);
    m_bitsPerPixel = section.dsBm.bmBitsPixel;
    m_dibSection = filled == static_cast<int>(sizeof section);
}

HBITMAP CImage::Detach() {
    const HBITMAP bitmap = std::exchange(m_bitmap, BorrowedBitmap()).Get();
    m_width = m_height = m_bitsPerPixel = 0;
    m_dibSection = false;
    return bitmap;
}

bool CImage::HasEncoderFor(const wchar_t* path) const {
    if (path == nullptr || !m_gdiplus.Start()) return false;
    EncoderList encoders;
    return encoders.Load() && encoders.ForExtension(PathExtension(path)) != nullptr;
}

HRESULT CImage::Save(const wchar_t* path, const GUID& fileType) const {
    return SaveToFile(path, fileType).code;
}

FileWriteResult CImage::SaveToFile(const wchar_t* path, const GUID& fileType) const {
    return SaveAs(path, fileType, FilePlacement{});
}

FileWriteResult CImage::SaveToFreeName(const wchar_t* path, const FreeNameChooser& freeName,
                                       std::wstring& placedAt) const {
    FileWriteResult result = SaveAs(path, GUID_NULL, FilePlacement{freeName});
    if (result.Succeeded()) placedAt = result.placedAt;
    return result;
}

FileWriteResult CImage::SaveAs(const wchar_t* path, const GUID& fileType,
                               const FilePlacement& placement) const {
    if (!m_bitmap || path == nullptr) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding, E_POINTER);
    }
    if (!SizeFitsAddressSpace(m_width, m_height)) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding, E_OUTOFMEMORY);
    }
    if (!m_gdiplus.Start()) return FileWriteResult::Failed(FileWriteStep::kImaging, E_FAIL);
    try {
        return Write(m_bitmap.Get(), m_width, m_height, path, fileType, placement);
    } catch (const std::bad_alloc&) {
        return FileWriteResult::Failed(FileWriteStep::kEncoding, E_OUTOFMEMORY);
    }
}
