#include "framework/bitmap.h"

BOOL CBitmap::Attach(HBITMAP bitmap) {
    if (m_bitmap || bitmap == nullptr) return FALSE;
    m_bitmap.Reset(bitmap);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!m_bitmap) return FALSE;
    m_bitmap.Reset();
    return TRUE;
}

// Refused before anything is made while a bitmap is still held, so the new
// one can never be left without an owner.
BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (m_bitmap) return FALSE;
    return Attach(::CreateCompatibleBitmap(dc, width, height));
}

int CBitmap::GetBitmap(BITMAP* info) const {
    return m_bitmap ? ::GetObjectW(m_bitmap.Get(), sizeof *info, info) : 0;
}
