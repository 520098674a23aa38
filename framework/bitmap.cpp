#include "framework/bitmap.h"

BOOL CBitmap::Attach(HBITMAP bitmap) {
    if (*this || bitmap == nullptr) return FALSE;
    Reset(bitmap);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!*this) return FALSE;
    Reset();
    return TRUE;
}

namespace {

// The stock object index of the system's shared 1x1 bitmap, which the SDK
// headers do not name.
constexpr int kStockBitmap = 21;

}  // namespace

// Refused before anything is made while a bitmap is still held, so the new
// one can never be left without an owner.
BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Asked for no pixels, the system hands back its shared 1x1 stand-in
    // bitmap, which is nobody's to hand on or delete.
    if (*this || width <= 0 || height <= 0) return FALSE;
    HBITMAP made = ::CreateCompatibleBitmap(dc, width, height);
    if (made == nullptr || made == static_cast<HBITMAP>(::GetStockObject(kStockBitmap))) {
        return FALSE;
    }
    return Attach(made);
}

int CBitmap::GetBitmap(BITMAP* info) const {
    return *this ? ::GetObjectW(Get(), sizeof *info, info) : 0;
}
