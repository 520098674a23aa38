#include "capture/pointer_drawing.h"

#include "framework/handles.h"

namespace {

// The pointer's hot spot; GetIconInfo makes two bitmaps that are ours to
// delete. False when the shape cannot be read from this process.
bool ReadHotSpot(HCURSOR cursor, POINT& hotSpot) {
    ICONINFO info{};
    if (!::GetIconInfo(cursor, &info)) return false;
    const UniqueBitmap mask(info.hbmMask);
    const UniqueBitmap colour(info.hbmColor);
    hotSpot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    return true;
}

}  // namespace

void DrawPointer(HDC target, POINT origin) {
    CURSORINFO pointer{};
    pointer.cbSize = sizeof pointer;
    if (!::GetCursorInfo(&pointer) || (pointer.flags & CURSOR_SHOWING) == 0 ||
        pointer.hCursor == nullptr) {
        return;
    }
    HCURSOR shape = pointer.hCursor;
    POINT hotSpot{0, 0};
    // Wine keeps a pointer's shape in the process that made it: another
    // process's pointer is drawn as the system's arrow, where it is.
    if (!ReadHotSpot(shape, hotSpot)) {
        shape = ::LoadCursorW(nullptr, IDC_ARROW);
        if (!ReadHotSpot(shape, hotSpot)) return;
    }
    ::DrawIconEx(target, pointer.ptScreenPos.x - hotSpot.x - origin.x,
                 pointer.ptScreenPos.y - hotSpot.y - origin.y, shape, 0, 0, 0, nullptr, DI_NORMAL);
}

void DrawPointerInto(HBITMAP picture, POINT origin) {
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    if (!memory) return;
    SelectGuard selected(memory.Get(), picture);
    DrawPointer(memory.Get(), origin);
}
