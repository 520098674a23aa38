/*
 * Copies pixels between bitmaps and caller buffers through the 32-bit top-down layout, using the
 * screen DC for the conversion.
 */
#include "capture/picture_pixels.h"

#include "framework/dib_format.h"

bool CopyPixelsOut(HBITMAP bitmap, void* pixels, int width, int height) {
    BITMAP info{};
    // A size mismatch is refused, so a buffer sized for width by height is never written past.
    if (::GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth != width ||
        info.bmHeight != height) {
        return false;
    }
    WindowDc screen(nullptr);
    BITMAPINFO layout = TopDownDib32(width, height);
    return ::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(height), pixels, &layout,
                       DIB_RGB_COLORS) == height;
}

CBitmap BitmapFromPixels(const void* pixels, int width, int height) {
    WindowDc screen(nullptr);
    CBitmap made;
    if (!made.CreateCompatibleBitmap(screen.Get(), width, height)) return made;
    const BITMAPINFO layout = TopDownDib32(width, height);
    if (::SetDIBits(screen.Get(), made.GetSafeHandle(), 0, static_cast<UINT>(height), pixels,
                    &layout, DIB_RGB_COLORS) != height) {
        // A partial copy returns an empty bitmap, the same as a failed creation.
        return CBitmap();
    }
    return made;
}
