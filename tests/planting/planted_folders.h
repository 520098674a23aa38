// A program folder and a working directory, each with a DLL of ours planted
// under the name of every DLL that Tessarin or tessarin-grab loads or could
// load, and Wine told to look for those names there first, as Windows does
// for any DLL that is no KnownDLL. A planted DLL that is loaded leaves a
// marker beside itself (planted_dll.c).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/save/image_files.h"

// The names planted: the previous import tables (version, msimg32, gdiplus,
// shlwapi), what the programs load at run time (dwmapi, shcore, comctl32), and
// what a full run loads under WINEDEBUG=+loaddll besides Windows' own core
// (kernel32, user32, gdi32, advapi32, ole32, shell32, comdlg32, msvcrt and
// what those load: combase, sechost, rpcrt4, kernelbase, ucrtbase, win32u).
inline const std::vector<std::wstring> kPlantedDlls = {
    L"version.dll", L"msimg32.dll",       L"gdiplus.dll",       L"shlwapi.dll",
    L"dwmapi.dll",  L"shcore.dll",        L"comctl32.dll",      L"uxtheme.dll",
    L"propsys.dll", L"windowscodecs.dll", L"winspool.drv",      L"compstui.dll",
    L"imm32.dll",   L"oleaut32.dll",      L"explorerframe.dll", L"zlib1.dll",
};

// What Wine's own DLLs load by name from a program's folder whatever the
// program does (platform notes, "Loading DLLs, as Windows searches for
// them"): its user32 imports version and zlib1 (a library of Wine's own) and
// loads uxtheme and imm32; its uxtheme delay-loads msimg32 when it draws;
// comdlg32 imports winspool.drv (which imports compstui) and shlwapi (which
// imports shcore); gdiplus loads windowscodecs (which imports propsys).
// Loaded through an import of a KnownDLL before any line of the program runs,
// or by Wine's DLLs ignoring SetDefaultDllDirectories, they come from the
// planted folders; on Windows from the system folder (or not at all). Only
// these may be left out of the check, and only when a bare program
// (bare_probe.cpp) is measured loading them too. That the programs import
// none of them is checked by tools/check_hardening.py, and that such an
// import would be caught by ThePreviousImportTableLoadsPlantedDlls.
inline const std::vector<std::wstring> kLoadedByWineItself = {
    L"version.dll", L"zlib1.dll",         L"uxtheme.dll",  L"imm32.dll",
    L"msimg32.dll", L"shlwapi.dll",       L"winspool.drv", L"compstui.dll",
    L"shcore.dll",  L"windowscodecs.dll", L"propsys.dll",
};

// Wine's load order for one program (by its file name): some DLLs native
// first, then builtin (Windows' order for a DLL that is no KnownDLL), others
// builtin only (Wine prefers a native dwmapi, propsys, compstui and shcore
// of its own accord). Written into the prefix, since a Windows parent's
// environment does not reach a child's load order; removed when the object
// goes.
class NativeFirstFor {
public:
    NativeFirstFor(const std::wstring& programName, const std::vector<std::wstring>& nativeFirst,
                   const std::vector<std::wstring>& builtinOnly);
    ~NativeFirstFor();
    NativeFirstFor(const NativeFirstFor&) = delete;
    NativeFirstFor& operator=(const NativeFirstFor&) = delete;

private:
    std::wstring m_key;
};

class PlantedFolders {
public:
    // Both folders, with the DLLs planted.
    PlantedFolders();

    const std::wstring& ProgramFolder() const { return m_program.Path(); }
    const std::wstring& WorkingFolder() const { return m_working.Path(); }

    // A copy of the program in the program folder; its path there.
    std::wstring Place(const std::wstring& program) const;

    // The markers left in either folder, as "<folder>\<dll>.loaded-by-<program>".
    std::vector<std::wstring> Markers() const;
    // The DLL names that left markers, in lower case, each once, sorted.
    std::vector<std::wstring> MarkedDlls() const;
    void ClearMarkers() const;

private:
    TempFolder m_program;
    TempFolder m_working;
};

// A program built beside this test program, by file name.
std::wstring BesideThisTest(const std::wstring& name);

// The names joined for a message.
std::string Listed(const std::vector<std::wstring>& names);
