// This process's current folder changed for a while, put back on every path;
// the programs a test starts meanwhile inherit it as their working directory.
#pragma once

#include <windows.h>

#include <string>

class CurrentFolderFor {
public:
    explicit CurrentFolderFor(const std::wstring& folder) {
        ::GetCurrentDirectoryW(MAX_PATH, m_before);
        m_changed = ::SetCurrentDirectoryW(folder.c_str()) != FALSE;
    }
    ~CurrentFolderFor() { ::SetCurrentDirectoryW(m_before); }
    CurrentFolderFor(const CurrentFolderFor&) = delete;
    CurrentFolderFor& operator=(const CurrentFolderFor&) = delete;

    bool Changed() const { return m_changed; }

private:
    wchar_t m_before[MAX_PATH] = {};
    bool m_changed = false;
};
