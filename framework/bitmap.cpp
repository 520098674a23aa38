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

// Refused before anything is made while a bitmap is still held, so the new
// one can never be left without an owner.
BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (*this) return FALSE;
    return Attach(::CreateCompatibleBitmap(dc, width, height));
}

int CBitmap::GetBitmap(BITMAP* info) const {
    return *this ? ::GetObjectW(Get(), sizeof *info, info) : 0;
}
