// Keeps COM initialised on the user-interface thread for the shell's own
// dialogs (the common item file dialog is a COM object).
#pragma once

class CShellManager {
public:
    CShellManager();
    ~CShellManager();
    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;

private:
    bool m_comInitialised;
};
