// Keeps COM initialised on the user-interface thread for the shell's own
// dialogs (the common item file dialog is a COM object).
#pragma once

#include "framework/com_handles.h"

class CShellManager {
public:
    CShellManager() = default;
    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;

private:
    ComApartment m_com;
};
