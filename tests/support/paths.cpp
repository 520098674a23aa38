/*
 * Locates the program under test and files beside it, and turns Unix-style paths into the Windows
 * form Wine accepts. ProgramPath prefers the TESSARIN_EXE variable and otherwise walks up from
 * this test program's folder. BesideProgram and ProgramHasThisBitness build on its result; the
 * latter reads the PE header of the file it names.
 */
#include "tests/support/paths.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/support/file_bytes.h"

std::wstring ToWindowsPath(const std::wstring& path) {
    std::wstring result = path;
    std::replace(result.begin(), result.end(), L'/', L'\\');
    // Tests path, because in result the leading slash is already a backslash; /tmp/a becomes
    // Z:\tmp\a, while a relative a/b becomes a\b.
    if (!path.empty() && path[0] == L'/') result.insert(0, L"Z:");
    return result;
}

namespace {

bool IsFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring ThisProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the name was cut short, so the buffer doubles
        // and the call repeats.
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::wstring EnvironmentValue(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetEnvironmentVariableW(name, buffer.data(), size);
    // The second call returns the length without the null; a length not below the first size means
    // the value grew in between.
    if (length == 0 || length >= size) return {};
    return std::wstring(buffer.data(), length);
}

std::wstring ProgramPath() {
    const std::wstring configured = EnvironmentValue(L"TESSARIN_EXE");
    if (!configured.empty()) return ToWindowsPath(configured);

    std::wstring folder = ThisProgramPath();
    // Looks in at most four folders: the test program's own folder and three above it.
    for (int level = 0; level < 4; ++level) {
        const size_t slash = folder.find_last_of(L'\\');
        if (slash == std::wstring::npos) break;
        folder.resize(slash);
        const std::wstring candidate = folder + L"\\Tessarin.exe";
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

namespace {

// The machine field of a PE file's header; 0 when it cannot be read.
WORD MachineOf(const std::wstring& path) {
    const std::string bytes = FileBytes(path);
    IMAGE_DOS_HEADER dos{};
    if (bytes.size() < sizeof dos) return 0;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    // A negative e_lfanew is rejected before it is used as an unsigned offset.
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return 0;
    const std::size_t at = static_cast<std::size_t>(dos.e_lfanew);
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    if (bytes.size() < at + sizeof signature + sizeof header) return 0;
    std::memcpy(&signature, bytes.data() + at, sizeof signature);
    std::memcpy(&header, bytes.data() + at + sizeof signature, sizeof header);
    return signature == IMAGE_NT_SIGNATURE ? header.Machine : 0;
}

}  // namespace

bool ProgramHasThisBitness() {
    const WORD thisMachine =
        sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
    return MachineOf(ProgramPath()) == thisMachine;
}

bool ProgramHasTestSeams() {
#if defined(TESSARIN_TESTING_THE_RELEASE)
    return false;
#else
    return true;
#endif
}

std::wstring BesideProgram(const std::wstring& name) {
    std::wstring path = ProgramPath();
    const size_t slash = path.find_last_of(L'\\');
    // Keeps the trailing backslash; with no backslash, or an empty ProgramPath, the result is the
    // bare name.
    path.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return path + name;
}
