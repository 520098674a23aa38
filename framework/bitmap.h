// The owned face of a GDI bitmap under the names the panel's code uses: a
// UniqueBitmap (handles.h), deleted with it unless detached first. Its
// borrowed face is BorrowedBitmap, from Borrow().
#pragma once

#include <windows.h>

#include "framework/handles.h"

class CBitmap : public UniqueBitmap {
public:
    CBitmap() = default;
    CBitmap(CBitmap&&) = default;
    CBitmap& operator=(CBitmap&&) = default;

    HBITMAP GetSafeHandle() const { return Get(); }

    // Takes ownership; FALSE (and nothing taken) while a bitmap is still held.
    BOOL Attach(HBITMAP bitmap);
    // Gives up ownership without deleting.
    HBITMAP Detach() { return Release(); }
    // Deletes the bitmap held, if any.
    BOOL DeleteObject();

    // FALSE when the system could not make the bitmap, for a size with no
    // pixels, or while one is held.
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height);
    int GetBitmap(BITMAP* info) const;
};
