// A GDI bitmap owned by an object: deleted with it unless detached first.
#pragma once

#include <windows.h>

#include "framework/handles.h"

class CBitmap {
public:
    CBitmap() = default;
    CBitmap(CBitmap&&) = default;
    CBitmap& operator=(CBitmap&&) = default;

    HBITMAP GetSafeHandle() const { return m_bitmap.Get(); }
    operator HBITMAP() const { return m_bitmap.Get(); }
    // Lends the bitmap; it stays this object's and must outlive the loan.
    BorrowedBitmap Borrow() const { return BorrowedBitmap(m_bitmap.Get()); }

    // Takes ownership; FALSE (and nothing taken) while a bitmap is still held.
    BOOL Attach(HBITMAP bitmap);
    // Gives up ownership without deleting.
    HBITMAP Detach() { return m_bitmap.Release(); }
    // Deletes the bitmap held, if any.
    BOOL DeleteObject();

    // FALSE when the system could not make the bitmap, for a size with no
    // pixels, or while one is held.
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height);
    int GetBitmap(BITMAP* info) const;

private:
    UniqueBitmap m_bitmap;
};
