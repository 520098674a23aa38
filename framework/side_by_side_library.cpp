/*
 * Finds and loads a DLL from the side-by-side store. The DLL-redirection section of the activation
 * context names the assembly that redirects the file name. That assembly's folder name is read and
 * checked to be a bare name, and the path is built under the WinSxS folder of the Windows
 * directory. Loading tries the system folder first and the store second.
 */
#include "framework/side_by_side_library.h"

#include <memory>
#include <new>
#include <string>

#include "framework/system_library.h"

namespace {

// Releases the activation context that FindActCtxSectionStringW handed out.
struct ActivationContextRef {
    HANDLE context = nullptr;
    ~ActivationContextRef() {
        if (context != nullptr) ::ReleaseActCtx(context);
    }
};

// The folder, under the system's side-by-side store, of the assembly that
// redirects the DLL's name; empty when none does.
std::wstring SideBySideFolder(const wchar_t* fileName) {
    ACTCTX_SECTION_KEYED_DATA found{};
    found.cbSize = sizeof found;
    if (!::FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                    ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, fileName, &found)) {
        return {};
    }
    // Owns the handle from here on, so every return below releases it.
    ActivationContextRef held{found.hActCtx};
    DWORD index = found.ulAssemblyRosterIndex;
    // The first query passes no buffer and only reports the size needed; its return value is
    // ignored.
    SIZE_T needed = 0;
    ::QueryActCtxW(0, found.hActCtx, &index, AssemblyDetailedInformationInActivationContext,
                   nullptr, 0, &needed);
    // A size too small for the structure means nothing usable was found.
    if (needed < sizeof(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION)) return {};
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[needed]);
    if (!block ||
        !::QueryActCtxW(0, found.hActCtx, &index, AssemblyDetailedInformationInActivationContext,
                        block.get(), needed, &needed)) {
        return {};
    }
    const auto* assembly =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(block.get());
    if (assembly->lpAssemblyDirectoryName == nullptr ||
        assembly->ulAssemblyDirectoryNameLength == 0) {
        return {};
    }
    // The length is in bytes, hence the division by the size of a wide character.
    const std::wstring folder(assembly->lpAssemblyDirectoryName,
                              assembly->ulAssemblyDirectoryNameLength / sizeof(wchar_t));
    // A bare folder name inside the store; anything else (a private assembly
    // beside the program, a path) is not the system's.
    if (folder.find_first_of(L"\\/:") != std::wstring::npos || folder == L"." || folder == L"..") {
        return {};
    }
    return folder;
}

}  // namespace

std::wstring SideBySideLibraryPath(const wchar_t* fileName) {
    const std::wstring folder = SideBySideFolder(fileName);
    if (folder.empty()) return {};
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    // A length of MAX_PATH or more means the directory did not fit the buffer.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(windows, length) + L"\\WinSxS\\" + folder + L"\\" + fileName;
}

HMODULE LoadSideBySideLibrary(const wchar_t* fileName) {
    const std::wstring path = SideBySideLibraryPath(fileName);
    return path.empty() ? nullptr : ::LoadLibraryExW(path.c_str(), nullptr, 0);
}

HMODULE LoadSystemOrSideBySideLibrary(const wchar_t* fileName) {
    // The system folder comes first; the store is consulted only when that load fails.
    if (HMODULE module = LoadSystemLibrary(fileName)) return module;
    return LoadSideBySideLibrary(fileName);
}
