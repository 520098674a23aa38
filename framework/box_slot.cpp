#include "framework/box_slot.h"

#include "framework/message_box.h"

namespace {

// The boxes all run on the program's one window thread.
bool g_boxOpen = false;

}  // namespace

BoxSlot::BoxSlot() : m_taken(!g_boxOpen) {
    if (m_taken) g_boxOpen = true;
}

BoxSlot::~BoxSlot() {
    if (m_taken) g_boxOpen = false;
}

void TellUnlessABoxIsOpen(const wchar_t* text) {
    const BoxSlot slot;
    if (slot.Taken()) AfxMessageBox(text, MB_OK, 0);
}
