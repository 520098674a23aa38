// The owner of a modal box (a dialog, a message box, a file dialog): the given
// parent, or else the main window's most recently active popup. While the box
// runs, that owner and the top-level window above it are disabled; both are
// enabled again when this object goes.
//
// The system's own boxes (MessageBox, the file dialogs) disable their owner
// themselves and enable it again just before their window goes, so that
// activation returns to it; were it still disabled then, the system would
// activate a window of another program. For those, only the top-level window
// above the owner is disabled here.
#pragma once

#include <windows.h>

class ModalOwner {
public:
    enum class Box { Ours, Systems };

    ModalOwner(HWND parent, Box box);
    ~ModalOwner();
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    HWND Get() const { return m_owner; }

    // Enables the windows again and activates the owner, before the box's own
    // window goes, so that activation returns to where it came from.
    void Restore();

private:
    HWND m_owner = nullptr;
    HWND m_disabledOwner = nullptr;
    HWND m_disabledTop = nullptr;
};
