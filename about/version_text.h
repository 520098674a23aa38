// The program's version as the About box shows it: "Ver.:" and the
// ProductVersion string of the program's own version block.
#pragma once

#include <windows.h>

#include <cstddef>

// Reads the ProductVersion string of the table that the first language and
// code-page pair of the file's version block names, and writes "Ver.:" and
// that string into out, cut to fit. False, with out empty, when the file has
// no version block, no pair or no such string, or cannot be read.
bool ReadVersionText(const wchar_t* path, wchar_t* out, std::size_t outSize);

// The full path of the running program's file. False, with out empty, when it
// cannot be read or does not fit: a cut path could name another file.
bool ReadOwnModulePath(wchar_t* out, DWORD size);

// A version text built by the first reading that succeeds and kept from then
// on; a failed reading leaves it empty, and the next call reads again.
class VersionTextStore {
public:
    // Fills the path of the file to read; false when there is none.
    using PathSource = bool (*)(wchar_t* path, DWORD size);

    explicit constexpr VersionTextStore(PathSource pathSource) : m_pathSource(pathSource) {}

    // The text (never null): empty while no reading has succeeded.
    const wchar_t* Get();

    // How many times the file has been read.
    int FileReads() const { return m_fileReads; }

private:
    PathSource m_pathSource;
    wchar_t m_text[256] = {};
    int m_ready = 0;
    wchar_t m_modulePath[MAX_PATH] = {};
    int m_fileReads = 0;
};

// The running program's version text, read from its own file at most once per
// process; empty (never null) while that fails.
const wchar_t* GetVersionText();

// How many times GetVersionText has read the program's file.
int VersionTextFileReads();
