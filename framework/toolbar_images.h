// A strip of equally sized images in one 32-bit bitmap with per-pixel alpha,
// loaded from the module's bitmap resources and drawn blended by that alpha.
#pragma once

#include <windows.h>

#include "framework/handles.h"

class CMFCToolBarImages {
public:
    enum ImageAlignHorz { ImageAlignHorzLeft, ImageAlignHorzCenter, ImageAlignHorzRight };
    enum ImageAlignVert { ImageAlignVertTop, ImageAlignVertCenter, ImageAlignVertBottom };

    CMFCToolBarImages() = default;
    CMFCToolBarImages(const CMFCToolBarImages&) = delete;
    CMFCToolBarImages& operator=(const CMFCToolBarImages&) = delete;

    // Replaces what is held by the bitmap resource of the program's module. A
    // 32-bpp bitmap brings its alpha channel, and its colours are
    // premultiplied by it; other depths are made opaque.
    BOOL Load(UINT resourceId);

    // The whole bitmap becomes one image (otherwise images are 16 x 15).
    void SetSingleImage();

    int GetCount() const;
    SIZE GetImageSize() const { return m_imageSize; }

    // Draws an image into the rectangle at the given alignment, blended by its
    // own alpha at the constant opacity. An empty source means the whole image;
    // otherwise a part of it, in the image's own coordinates.
    BOOL DrawEx(HDC dc, const RECT& rect, int imageIndex,
                ImageAlignHorz horzAlign = ImageAlignHorzLeft,
                ImageAlignVert vertAlign = ImageAlignVertTop, RECT source = {0, 0, 0, 0},
                BYTE alpha = 255) const;

    // Draws a whole image stretched to fill the rectangle, blended by its own
    // alpha at the constant opacity (pictures designed at 96 DPI, drawn at
    // another). A rectangle of the image's size draws it as DrawEx does.
    BOOL DrawScaled(HDC dc, const RECT& rect, int imageIndex, BYTE alpha = 255) const;

private:
    UniqueBitmap m_bitmap;  // 32-bpp DIB section, premultiplied
    SIZE m_bitmapSize{};
    SIZE m_imageSize{16, 15};
};
