/*
 * Reads the ProductVersion of the program's own version resource and keeps it as "Ver.:" text. The
 * process-wide store gets the path from ReadOwnModulePath and hands it to ReadVersionText.
 * ReadVersionText loads the block through the loaded version functions, FindProductVersion locates
 * the string, and FormatVersionText writes it into the store's buffer. Only a successful read
 * marks the store ready.
 */
#include "about/version_text.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

#include "about/rules/version_line.h"
#include "framework/version_library.h"

namespace {

VersionTextStore g_programVersion(&ReadOwnModulePath);

// The ProductVersion string named by the block's first language and code-page
// pair, bounded by the block's end; false when the block has none.
bool FindProductVersion(const VersionFunctions& api, const BYTE* block, std::size_t blockSize,
                        std::wstring_view* version) {
    void* translation = nullptr;
    UINT translationBytes = 0;
    if (!api.VerQueryValueW(block, L"\\VarFileInfo\\Translation", &translation,
                            &translationBytes) ||
        translation == nullptr || translationBytes < 2 * sizeof(WORD)) {
        return false;
    }
    // Translation holds WORD pairs, language then code page. Only the first pair is used, each
    // part printed as four hex digits: 0x0409 and 0x04B0 give "040904b0".
    const auto* pair = static_cast<const WORD*>(translation);
    wchar_t query[64] = {};
    std::swprintf(query, std::size(query), L"\\StringFileInfo\\%04x%04x\\%ls", pair[0], pair[1],
                  L"ProductVersion");

    void* value = nullptr;
    UINT units = 0;
    if (!api.VerQueryValueW(block, query, &value, &units) || value == nullptr) return false;
    const auto* text = static_cast<const wchar_t*>(value);
    const auto* blockEnd = block + blockSize;
    const auto* textStart = static_cast<const BYTE*>(value);
    // The value must point inside the block. Its length is capped by the reported units and by the
    // units left before the block's end: 10 bytes from the end, at most 5 are scanned.
    if (textStart < block || textStart >= blockEnd) return false;
    const std::size_t available = static_cast<std::size_t>(blockEnd - textStart) / sizeof(wchar_t);
    *version = std::wstring_view(text, ::wcsnlen(text, units < available ? units : available));
    return true;
}

}  // namespace

bool ReadVersionText(const wchar_t* path, wchar_t* out, std::size_t outSize) {
    if (outSize == 0) return false;
    // Cleared first, so every later false return leaves out empty.
    out[0] = L'\0';
    const VersionFunctions* api = LoadVersionFunctions();
    if (api == nullptr) return false;
    DWORD ignored = 0;
    const DWORD size = api->GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    // One spare byte past the block, as the version reader is given.
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[std::size_t{size} + 1]);
    if (!block) return false;
    if (!api->GetFileVersionInfoW(path, 0, size, block.get())) return false;
    std::wstring_view version;
    if (!FindProductVersion(*api, block.get(), size, &version)) return false;
    FormatVersionText(version, out, outSize);
    return true;
}

bool ReadOwnModulePath(wchar_t* out, DWORD size) {
    if (size == 0) return false;
    const DWORD length = ::GetModuleFileNameW(nullptr, out, size);
    // A full buffer means a cut path (which older systems do not even terminate).
    if (length == 0 || length >= size) {
        out[0] = L'\0';
        return false;
    }
    return true;
}

const wchar_t* VersionTextStore::Get() {
    if (m_ready == 1) return m_text;
    // Cleared before each attempt, so a failed one hands back an empty string rather than a
    // partial one.
    std::fill(std::begin(m_text), std::end(m_text), L'\0');
    if (!m_pathSource(m_modulePath, static_cast<DWORD>(std::size(m_modulePath)))) return m_text;
    // Counted only once a path was obtained, that is, when the file is actually read.
    ++m_fileReads;
    if (ReadVersionText(m_modulePath, m_text, std::size(m_text))) m_ready = 1;
    return m_text;
}

const wchar_t* GetVersionText() {
    return g_programVersion.Get();
}

int VersionTextFileReads() {
    return g_programVersion.FileReads();
}
