#include "framework/win_app.h"

#include <shlwapi.h>

#include "framework/rules/app_name.h"
#include "framework/system_library.h"

namespace {

CWinApp* g_application = nullptr;

// The title string that names an application in its resources.
constexpr UINT kAppTitleString = 57344;

// Added to the restart command line so a restarted process can tell.
constexpr wchar_t kRestartSwitch[] = L"/RestartByRestartManager";

std::wstring ApplicationTitle(HINSTANCE instance) {
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(instance, kAppTitleString, reinterpret_cast<LPWSTR>(&text), 0);
    if (length > 0) return std::wstring(text, static_cast<size_t>(length));
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD pathLength = ::GetModuleFileNameW(instance, path, MAX_PATH + 1);
    if (pathLength == 0 || pathLength > MAX_PATH) return L"";
    return AppNameFromPath(path);
}

void RegisterForRestart() {
    using RegisterRestart = HRESULT(WINAPI*)(PCWSTR, DWORD);
    // Vista and later only; looked up so the program still starts on XP.
    const auto registerRestart = LookUpFunction<RegisterRestart>(
        ::GetModuleHandleW(L"kernel32.dll"), "RegisterApplicationRestart");
    // shlwapi.dll is no KnownDLL on XP: not imported, though only later
    // systems come this far.
    const auto pathGetArgs = LookUpFunction<decltype(&::PathGetArgsW)>(
        LoadSystemLibrary(L"shlwapi.dll"), "PathGetArgsW");
    if (registerRestart == nullptr || pathGetArgs == nullptr) return;
    std::wstring commandLine = pathGetArgs(::GetCommandLineW());
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += kRestartSwitch;
    registerRestart(commandLine.c_str(), 0);
}

}  // namespace

CWinApp::CWinApp(const wchar_t* appName) {
    if (appName != nullptr) m_appName = appName;
    g_application = this;
}

CWinApp::~CWinApp() {
    if (g_application == this) g_application = nullptr;
}

void CWinApp::InitApplication(HINSTANCE instance) {
    if (m_appName.empty()) m_appName = ApplicationTitle(instance);
    m_pszAppName = m_appName.c_str();
}

BOOL CWinApp::InitInstance() {
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART) {
        RegisterForRestart();
    }
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

int CWinApp::Run() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ExitInstance();
    return static_cast<int>(message.wParam);
}

void CWinApp::SetRegistryKey(const wchar_t* key) {
    m_registryKey = key != nullptr ? key : L"";
}

CWinApp* AfxGetApp() {
    return g_application;
}

CWnd* AfxGetMainWnd() {
    return g_application != nullptr ? g_application->m_pMainWnd : nullptr;
}

void AfxEnableControlContainer() {}
