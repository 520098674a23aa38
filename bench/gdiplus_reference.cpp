/*
 * Prepares a GDI+ bitmap and its encoder before any timing, so that a benchmark measures only
 * GdipSaveImageToFile. The constructor makes either a 32-bit bitmap over its own pixel copy or,
 * for GIF, an 8-bit indexed one with a palette from ReduceColours. SaveTo needs both the bitmap
 * and the encoder.
 */
#include "bench/gdiplus_reference.h"

#include <cstring>

#include "framework/rules/colour_quantiser.h"

namespace {

namespace gp = Gdiplus::DllExports;

bool FindEncoder(const GUID& format, CLSID& encoder) {
    UINT count = 0, size = 0;
    // The encoder list comes as one block: an ImageCodecInfo array followed by the strings it
    // points into. This is why the byte size, not the count, sizes the buffer.
    if (gp::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return false;
    std::vector<BYTE> block(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (gp::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (::IsEqualGUID(codecs[i].FormatID, format)) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

BareGdiplusBitmap::BareGdiplusBitmap(const std::vector<std::uint32_t>& pixels, int width,
                                     int height, const GUID& format)
    : m_pixels(pixels) {
    m_haveEncoder = FindEncoder(format, m_encoder);
    if (!::IsEqualGUID(format, Gdiplus::ImageFormatGIF)) {
        // The stride is width * 4, one 32-bit value a pixel. GDI+ is given m_pixels' buffer, the
        // member copy held for this object's lifetime.
        gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppRGB,
                                      reinterpret_cast<BYTE*>(m_pixels.data()), &m_bitmap);
        return;
    }
    const IndexedPixels reduced = ReduceColours(m_pixels.data(), m_pixels.size());
    // Indexed rows are padded to a multiple of 4 bytes: width 641 gives stride 644. The indices
    // are packed width-wide, so they are copied row by row into that layout.
    const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
    m_indexedRows.assign(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&m_indexedRows[stride * static_cast<size_t>(y)],
                    &reduced.indices[static_cast<size_t>(width) * static_cast<size_t>(y)],
                    static_cast<size_t>(width));
    }
    if (gp::GdipCreateBitmapFromScan0(width, height, static_cast<INT>(stride),
                                      PixelFormat8bppIndexed, m_indexedRows.data(),
                                      &m_bitmap) != Gdiplus::Ok) {
        // m_bitmap stays null, so IsValid reports false and SaveTo does nothing.
        return;
    }
    // This leaves room for a full palette past the header, whose entry array is declared with a
    // single element. Each entry gets an opaque alpha byte.
    std::vector<BYTE> paletteBlock(sizeof(Gdiplus::ColorPalette) +
                                   kMaxPaletteSize * sizeof(Gdiplus::ARGB));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(paletteBlock.data());
    palette->Flags = 0;
    palette->Count = static_cast<UINT>(reduced.palette.size());
    for (size_t i = 0; i < reduced.palette.size(); ++i) {
        palette->Entries[i] = 0xFF000000u | reduced.palette[i];
    }
    gp::GdipSetImagePalette(m_bitmap, palette);
}

BareGdiplusBitmap::~BareGdiplusBitmap() {
    if (m_bitmap != nullptr) gp::GdipDisposeImage(m_bitmap);
}

bool BareGdiplusBitmap::SaveTo(const wchar_t* path) const {
    return IsValid() && gp::GdipSaveImageToFile(m_bitmap, path, &m_encoder, nullptr) == Gdiplus::Ok;
}
