/*
 * Keeps a horizontal strip of equal images in one 32-bpp bitmap with colours premultiplied by
 * alpha, and draws single images from it by per-pixel alpha blending. Load fills the bitmap from a
 * resource: a 32-bpp one is premultiplied in place, and any other depth is copied as opaque. The
 * cell size then decides GetCount, and both draw methods select the bitmap into a memory DC and
 * blend from the cell at index times the cell width.
 */
#include "framework/toolbar_images.h"

#include <cstdint>
#include <cstdlib>

#include "framework/rules/alpha_pixels.h"
#include "framework/alpha_blend.h"
#include "framework/dib_format.h"

namespace {

// A top-down 32-bpp DIB section of the size.
UniqueBitmap CreateArgbSection(SIZE size, std::uint32_t** bits) {
    BITMAPINFO info = TopDownDib32(size.cx, size.cy);
    void* pixels = nullptr;
    UniqueBitmap section(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    *bits = static_cast<std::uint32_t*>(pixels);
    return section;
}

// Flushes GDI so that queued drawing has reached the bits, then premultiplies each pixel row by
// row, stepping by bmWidthBytes; abs accepts either row order.
void PremultiplyInPlace(const DIBSECTION& section) {
    ::GdiFlush();
    auto* row = static_cast<BYTE*>(section.dsBm.bmBits);
    const int rows = std::abs(section.dsBm.bmHeight);
    for (int y = 0; y < rows; ++y, row += section.dsBm.bmWidthBytes) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < section.dsBm.bmWidth; ++x) pixel[x] = PremultiplyByAlpha(pixel[x]);
    }
}

// A bitmap without an alpha channel, converted to 32 bpp and made opaque.
UniqueBitmap OpaqueCopy(HBITMAP source, SIZE size) {
    std::uint32_t* bits = nullptr;
    UniqueBitmap copy = CreateArgbSection(size, &bits);
    if (!copy) return copy;
    UniqueMemoryDc from(::CreateCompatibleDC(nullptr));
    UniqueMemoryDc to(::CreateCompatibleDC(nullptr));
    {
        SelectGuard fromSelected(from.Get(), source);
        SelectGuard toSelected(to.Get(), copy.Get());
        ::BitBlt(to.Get(), 0, 0, size.cx, size.cy, from.Get(), 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    // Rows of a 32-bpp DIB have no padding, so width times height covers every pixel. Setting the
    // top byte makes each pixel fully opaque, and such a pixel is already premultiplied.
    const size_t count = static_cast<size_t>(size.cx) * size.cy;
    for (size_t i = 0; i < count; ++i) bits[i] |= 0xFF000000u;
    return copy;
}

// Start of a span of the given length within from..to: 1 centres it, 2 puts it at the far edge,
// anything else at the near edge. For 0..100 and length 30 that is 35, 70 or 0.
int AlignedStart(int from, int to, int length, int alignment) {
    switch (alignment) {
        case 1:  // centre
            return from + (to - from - length) / 2;
        case 2:  // far edge
            return to - length;
        default:
            return from;
    }
}

}  // namespace

BOOL CMFCToolBarImages::Load(UINT resourceId) {
    // Cleared first, so any failure below leaves no images.
    m_bitmap.Reset();
    m_bitmapSize = SIZE{};
    UniqueBitmap loaded(
        static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    DIBSECTION section{};
    if (!loaded || ::GetObjectW(loaded.Get(), sizeof section, &section) != sizeof section) {
        return FALSE;
    }
    const SIZE size{section.dsBm.bmWidth, std::abs(section.dsBm.bmHeight)};
    // Only an uncompressed 32-bpp section has an alpha channel to keep, and it becomes the held
    // bitmap itself.
    if (section.dsBm.bmBitsPixel == 32 && section.dsBmih.biCompression == BI_RGB) {
        PremultiplyInPlace(section);
        m_bitmap = std::move(loaded);
    } else {
        m_bitmap = OpaqueCopy(loaded.Get(), size);
        if (!m_bitmap) return FALSE;
    }
    m_bitmapSize = size;
    return TRUE;
}

void CMFCToolBarImages::SetSingleImage() {
    if (m_bitmap) m_imageSize = m_bitmapSize;
}

int CMFCToolBarImages::GetCount() const {
    // Zero when there is no bitmap, the cell width is not positive or the cell is taller than the
    // bitmap. Otherwise a 160-pixel strip of 16-wide cells gives 10, and any leftover columns are
    // dropped.
    if (!m_bitmap || m_imageSize.cx <= 0 || m_imageSize.cy > m_bitmapSize.cy) return 0;
    return m_bitmapSize.cx / m_imageSize.cx;
}

BOOL CMFCToolBarImages::DrawEx(HDC dc, const RECT& rect, int imageIndex, ImageAlignHorz horzAlign,
                               ImageAlignVert vertAlign, RECT source, BYTE alpha) const {
    if (imageIndex < 0 || imageIndex >= GetCount()) return FALSE;
    const RECT image{0, 0, m_imageSize.cx, m_imageSize.cy};
    // An empty source means the whole cell, and a given one is clipped to the cell: {10, 0, 30,
    // 15} in a 16 x 15 cell draws {10, 0, 16, 15}, which is 6 wide.
    if (::IsRectEmpty(&source)) source = image;
    if (!::IntersectRect(&source, &source, &image)) return FALSE;

    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    const int x = AlignedStart(rect.left, rect.right, width, horzAlign);
    const int y = AlignedStart(rect.top, rect.bottom, height, vertAlign);

    UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    SelectGuard selected(memory.Get(), m_bitmap.Get());
    // AC_SRC_ALPHA blends by each pixel's own alpha, which expects the premultiplied colours that
    // Load stores; alpha then scales the whole image.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    return AlphaBlendFromSystem(dc, x, y, width, height, memory.Get(),
                                imageIndex * m_imageSize.cx + source.left, source.top, width,
                                height, blend);
}

BOOL CMFCToolBarImages::DrawScaled(HDC dc, const RECT& rect, int imageIndex, BYTE alpha) const {
    if (imageIndex < 0 || imageIndex >= GetCount()) return FALSE;
    UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    SelectGuard selected(memory.Get(), m_bitmap.Get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    // Source and destination sizes differ here, so the whole cell is stretched to fill the
    // rectangle.
    return AlphaBlendFromSystem(dc, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, memory.Get(), imageIndex * m_imageSize.cx,
                                0, m_imageSize.cx, m_imageSize.cy, blend);
}
