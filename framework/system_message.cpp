/*
 * Gives the system's message for a Win32 error or an HRESULT, with trailing breaks and blanks cut
 * and a decimal "system error N" fallback.
 */
#include "framework/system_message.h"

#include "framework/handles.h"

std::wstring SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const UniqueLocal<wchar_t> owned(buffer);
    // The length is used only with a buffer, so a failed lookup yields an empty string and then
    // the fallback.
    std::wstring text(buffer != nullptr ? buffer : L"", buffer != nullptr ? length : 0);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    return text.empty() ? L"system error " + std::to_wstring(error) : text;
}

std::wstring SystemMessageForResult(HRESULT result) {
    if (HRESULT_FACILITY(result) == FACILITY_WIN32) {
        return SystemMessage(static_cast<DWORD>(HRESULT_CODE(result)));
    }
    return SystemMessage(static_cast<DWORD>(result));
}
