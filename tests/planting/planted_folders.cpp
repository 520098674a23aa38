/*
 * Sets up the planting test and reads its results back. PlantedFolders copies the planted DLL,
 * under every name in kPlantedDlls, into two temporary folders. Place copies a program into the
 * program folder. After a run, Markers and MarkedDlls list the marker files that loaded copies
 * leave, and ClearMarkers deletes them between runs. NativeFirstFor writes a per-program
 * DllOverrides key for Wine under the current user's hive and deletes it on destruction, so it
 * must outlive the runs it governs.
 */
#include "tests/planting/planted_folders.h"

#include <algorithm>
#include <cwctype>

#include "tests/support/text.h"

namespace {

constexpr wchar_t kMarkerInfix[] = L".loaded-by-";
constexpr wchar_t kPlantedDll[] = L"planted_dll.dll";

// Everything after the last backslash or forward slash; the whole path when it has neither.
std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::wstring BesideThisTest(const std::wstring& name) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    // Keeps the folder with its trailing separator; with no separator, npos + 1 wraps to 0 and the
    // name is returned alone.
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + name;
}

std::string Listed(const std::vector<std::wstring>& names) {
    std::string text;
    // Puts ", " before every name but the first, so {"a.dll", "b.dll"} gives "a.dll, b.dll".
    for (const std::wstring& name : names) text += (text.empty() ? "" : ", ") + Utf8(name);
    return text.empty() ? "none" : text;
}

NativeFirstFor::NativeFirstFor(const std::wstring& programName,
                               const std::vector<std::wstring>& nativeFirst,
                               const std::vector<std::wstring>& builtinOnly)
    : m_key(L"Software\\Wine\\AppDefaults\\" + programName + L"\\DllOverrides") {
    HKEY key = nullptr;
    // If the key cannot be created nothing is written, though the destructor still tries to delete
    // it.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    const auto set = [key](const std::vector<std::wstring>& dlls, const std::wstring& order) {
        for (const std::wstring& dll : dlls) {
            // Wine names a .dll without its extension, any other with it.
            const bool plain = dll.size() > 4 && dll.compare(dll.size() - 4, 4, L".dll") == 0;
            const std::wstring name = plain ? dll.substr(0, dll.size() - 4) : dll;
            ::RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(order.c_str()),
                             static_cast<DWORD>((order.size() + 1) * sizeof(wchar_t)));
        }
    };
    set(nativeFirst, L"native,builtin");
    set(builtinOnly, L"builtin");
    ::RegCloseKey(key);
}

// Deletes the DllOverrides subtree first and then its parent; RegDeleteKeyW removes only a key
// without subkeys, so the program's key stays if anything else lives under it.
NativeFirstFor::~NativeFirstFor() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str());
    // The program's own key, now empty.
    ::RegDeleteKeyW(HKEY_CURRENT_USER, m_key.substr(0, m_key.find_last_of(L'\\')).c_str());
}

PlantedFolders::PlantedFolders() {
    const std::wstring planted = BesideThisTest(kPlantedDll);
    // Every name goes into both folders, since either may be searched; CopyFileW with FALSE
    // overwrites earlier copies, and its failures are ignored.
    for (const std::wstring* folder : {&m_program.Path(), &m_working.Path()}) {
        for (const std::wstring& dll : kPlantedDlls) {
            ::CopyFileW(planted.c_str(), (*folder + L"\\" + dll).c_str(), FALSE);
        }
    }
}

std::wstring PlantedFolders::Place(const std::wstring& program) const {
    // Only the file name is kept, so two programs with the same name from different folders
    // overwrite one another.
    const std::wstring copy = m_program / FileNameOf(program);
    ::CopyFileW(program.c_str(), copy.c_str(), FALSE);
    return copy;
}

std::vector<std::wstring> PlantedFolders::Markers() const {
    std::vector<std::wstring> markers;
    for (const std::wstring* folder : {&m_program.Path(), &m_working.Path()}) {
        for (const std::wstring& name :
             FileNamesIn(*folder, std::wstring(L"*") + kMarkerInfix + L"*")) {
            markers.push_back(*folder + L"\\" + name);
        }
    }
    return markers;
}

std::vector<std::wstring> PlantedFolders::MarkedDlls() const {
    std::vector<std::wstring> dlls;
    for (const std::wstring& marker : Markers()) {
        const std::wstring name = FileNameOf(marker);
        std::wstring dll = name.substr(0, name.find(kMarkerInfix));
        // Lower-cased so that markers differing only in case, or coming from both folders or from
        // several programs, count once after the sort and unique.
        std::transform(dll.begin(), dll.end(), dll.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
        dlls.push_back(dll);
    }
    std::sort(dlls.begin(), dlls.end());
    dlls.erase(std::unique(dlls.begin(), dlls.end()), dlls.end());
    return dlls;
}

void PlantedFolders::ClearMarkers() const {
    for (const std::wstring& marker : Markers()) ::DeleteFileW(marker.c_str());
}
