// What the resource probe, a hook library loaded into the program under test,
// reports about that process: its GDI and USER objects, counted from inside,
// and how it sees the display (its DPI awareness, a window's colour key).
// Posting the probe's message to a window of the program makes the probe fill
// a named shared block that the test created.
#pragma once

#include <windows.h>

namespace resource_probe {

// Registered window message that asks for a report.
constexpr wchar_t kMessageName[] = L"TessarinTestResourceProbe";

// The shared block's name: this prefix and the id of the probed process.
constexpr wchar_t kBlockPrefix[] = L"TessarinTestResourceProbe.";

// Where a count comes from.
enum Source : int {
    kNoCount = 0,      // no honest count could be made; the figure is -1
    kFromSystem = 1,   // GetGuiResources (Windows)
    kFromHandles = 2,  // a walk over the process's handle table, checked (Wine)
};

struct Report {
    LONG done;  // set last, once the rest is written

    int gdiObjects;
    int gdiSource;
    int gdiByType[16];  // by GetObjectType (OBJ_PEN 1 ... ), handle walk only

    int userObjects;
    int userSource;
    // Handle walk only; their sum is userObjects.
    int windows;
    int menus;
    int iconsAndCursors;
    int acceleratorTables;

    // How the program sees the display, read in the thread of the window the
    // request was posted to. Awareness as the system's DPI_AWARENESS values
    // (0 unaware, 1 system, 2 per monitor), -1 where the system cannot tell.
    int threadDpiAwareness;
    int windowDpiAwareness;
    // The process's own (GetProcessDpiAwareness of shcore.dll), the same values.
    int processDpiAwareness;
    // The window's layered colour key (COLORREF), -1 when it has none.
    int windowColourKey;
    // The window's system menu: 1 when it has an enabled Size item (SC_SIZE),
    // 0 when not.
    int sizeItemEnabled;
};

}  // namespace resource_probe
