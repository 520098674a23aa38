// The application object: one global instance of a class derived from
// CWinApp, whose InitInstance the framework's entry point runs.
#pragma once

#include <windows.h>

#include <string>

#include "framework/object.h"

class CWnd;

// Ask Windows to restart the program after a crash or an update restart.
constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

class CWinApp : public CObject {
public:
    // Without a name, the application is named by the string 57344 of its
    // resources, or else by its file name without the extension.
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Registers the process with the restart manager when the flags ask for it.
    // A derived start-up that returns FALSE ends the program after ExitInstance.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop of a program whose InitInstance returned TRUE.
    virtual int Run();

    // Names where settings would be kept (HKCU\Software\<key>\<app name>);
    // nothing is written.
    void SetRegistryKey(const wchar_t* key);

    // Called by the entry point before InitInstance.
    void InitApplication(HINSTANCE instance);

    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;
    const wchar_t* m_pszAppName = nullptr;

private:
    std::wstring m_appName;
    std::wstring m_registryKey;  // the settings key start-up names; nothing reads it here
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Dialogs here host only the system's own controls; there is no ActiveX
// hosting to switch on, and the call is kept for start-up to read as designed.
void AfxEnableControlContainer();
