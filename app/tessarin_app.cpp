#include "app/tessarin_app.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>

#include "app/console_streams.h"
#include "app/rules/debug_switch.h"
#include "capture/dpi_awareness.h"
#include "frame/tessarin_dlg.h"
#include "framework/handles.h"
#include "framework/shell_manager.h"
#include "framework/visual_manager.h"

namespace {

// Where the framework would keep settings; nothing is stored there.
constexpr wchar_t kSettingsKey[] =
    L"アプリケーション ウィザードで生成されたローカル アプリケーション";

constexpr DWORD kPauseBeforeExitMs = 1000;

// Set by the argument scan; read only by start-up.
int g_debugMode = 0;

void ScanArguments() {
    int count = 0;
    UniqueLocal<LPWSTR> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!arguments) return;  // an unsplittable command line runs in normal mode
    for (int i = 0; i < count; ++i) {
        if (IsDebugSwitch(arguments.Get()[i])) {
            g_debugMode = 1;
            std::printf("DEBUGMODE ON\n");
        }
    }
}

}  // namespace

CTessarinApp::CTessarinApp() {
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CTessarinApp::~CTessarinApp() = default;

BOOL CTessarinApp::InitInstance() {
    // Before the first window: windows made before keep the awareness they
    // were made with.
    BecomeDpiAware();

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    CWinApp::InitInstance();
    AfxEnableControlContainer();
    auto shellManager = std::make_unique<CShellManager>();
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    SetRegistryKey(kSettingsKey);

    ScanArguments();
    if (g_debugMode) {
        OpenDebugConsole();
    } else {
        DiscardStandardStreams();
    }
    std::printf("********** Start Tessarin DEBUG MODE  *******\n");
    if (g_debugMode) std::printf("DEBUG_MODE ON\n");
    std::fflush(stdout);

    CTessarinDlg frame;
    m_pMainWnd = &frame;
    frame.DoModal();

    shellManager.reset();
    CMFCVisualManager::DestroyInstance(false);
    if (g_debugMode) {
        CloseDebugConsole();
        ::Sleep(kPauseBeforeExitMs);
    }
    m_pMainWnd = nullptr;
    return FALSE;  // no application message loop: the process ends
}
