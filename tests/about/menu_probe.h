// What the menu probe, a hook library loaded into the program under test,
// reports about a window's system menu: the probe's message makes it copy
// the menu's items into a named shared block that the test created.
#pragma once

#include <windows.h>

namespace menu_probe {

// Registered window message; posted to a window, it makes the probe report
// that window's system menu.
constexpr wchar_t kMessageName[] = L"TessarinTestMenuProbe";

// The shared block's name: this prefix and the id of the probed process.
constexpr wchar_t kBlockPrefix[] = L"TessarinTestMenuProbe.";

struct Item {
    UINT id;
    UINT type;  // MFT_* flags
    wchar_t text[128];
};

struct Report {
    LONG done;      // set last, once the rest is written
    int itemCount;  // -1 when the window had no system menu
    Item items[32];
};

}  // namespace menu_probe
