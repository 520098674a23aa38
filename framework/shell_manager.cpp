/*
 * Initialises COM as a single-threaded apartment on construction and uninitialises it on
 * destruction, but only if that initialisation succeeded.
 */
#include "framework/shell_manager.h"

#include <objbase.h>

CShellManager::CShellManager()
    : m_comInitialised(
          SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
}

CShellManager::~CShellManager() {
    if (m_comInitialised) ::CoUninitialize();
}
