/*
 * Turns an error code into the system's message text: SystemErrorText asks FormatMessageW for it
 * and strips trailing breaks and blanks, and SystemErrorTextOrCode falls back to a labelled
 * hexadecimal code when that text is empty.
 */
#include "framework/system_error.h"

#include "framework/handles.h"

#include <cwchar>

std::wstring SystemErrorText(HRESULT code) {
    // A Win32 error given as HRESULT_FROM_WIN32 reads best as the plain error.
    const DWORD lookedUp = HRESULT_FACILITY(code) == FACILITY_WIN32
                               ? static_cast<DWORD>(HRESULT_CODE(code))
                               : static_cast<DWORD>(code);
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, lookedUp, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const UniqueLocal<wchar_t> owned(text);
    // A failed lookup leaves text null and length 0, which gives an empty string.
    std::wstring result(text != nullptr ? text : L"", length);
    while (!result.empty() &&
           (result.back() == L'\r' || result.back() == L'\n' || result.back() == L' ')) {
        result.pop_back();
    }
    return result;
}

std::wstring SystemErrorTextOrCode(HRESULT code, const wchar_t* codeLabel) {
    std::wstring text = SystemErrorText(code);
    if (!text.empty()) return text;
    wchar_t number[16] = {};
    // For example, E_FAIL gives "0x80004005": the prefix, eight hex digits and the terminator fit
    // the 16 slots.
    std::swprintf(number, 16, L"0x%08lX", static_cast<unsigned long>(code));
    return codeLabel + std::wstring(number);
}
