// The owner of a modal box (a dialog, a message box, a file dialog): the given
// parent, or else the main window's most recently active popup. While the box
// runs, that owner and the top-level window above it are disabled; both are
// enabled again when this object goes.
#pragma once

#include <windows.h>

class ModalOwner {
public:
    explicit ModalOwner(HWND parent);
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
