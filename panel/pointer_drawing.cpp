/*
 * Draws the visible mouse pointer into a bitmap of the screen whose top left lies at origin. The
 * pointer's hot spot lands at the pointer's screen position.
 */
#include "panel/pointer_drawing.h"

#include "framework/handles.h"

namespace {

// The pointer's hot spot; GetIconInfo makes two bitmaps that are ours to delete.
POINT HotSpotOf(HCURSOR cursor) {
    ICONINFO info{};
    // Without icon info, the image's top left is taken as the hot spot.
    if (!::GetIconInfo(cursor, &info)) return POINT{0, 0};
    const UniqueBitmap mask(info.hbmMask);
    const UniqueBitmap colour(info.hbmColor);
    return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

}  // namespace

void DrawPointerInto(HBITMAP picture, POINT origin) {
    CURSORINFO pointer{};
    pointer.cbSize = sizeof pointer;
    // A pointer that is not showing draws nothing.
    if (!::GetCursorInfo(&pointer) || (pointer.flags & CURSOR_SHOWING) == 0 ||
        pointer.hCursor == nullptr) {
        return;
    }
    const POINT hotSpot = HotSpotOf(pointer.hCursor);
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    if (!memory) return;
    // For example, a pointer at (500, 300) with hot spot (10, 10) and origin (400, 200) is drawn
    // at (90, 90).
    SelectGuard selected(memory.Get(), picture);
    ::DrawIconEx(memory.Get(), pointer.ptScreenPos.x - hotSpot.x - origin.x,
                 pointer.ptScreenPos.y - hotSpot.y - origin.y, pointer.hCursor, 0, 0, 0, nullptr,
                 DI_NORMAL);
}
