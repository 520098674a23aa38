/*
 * Creates and opens one picture request's shared section and its answered event, both named from a
 * process id and a nonce. The caller's Create makes both objects and writes the header into the
 * mapped view. The panel's Open finds them by the same names and measures the view before anything
 * reads the header. Move and State go through one atomic 32-bit word in that header, so both
 * processes see each change of state whole.
 */
#include "capture/picture_section.h"

#include <string>

namespace {

// The header's state is a signed 32-bit field, the same width as LONG on Windows; const is cast
// away because the interlocked calls take a non-const pointer.
LONG volatile* StateWord(const PictureRequestHeader& header) {
    return reinterpret_cast<LONG volatile*>(const_cast<std::int32_t*>(&header.state));
}

std::uint64_t ViewBytes(const void* view) {
    MEMORY_BASIC_INFORMATION region{};
    // RegionSize counts whole pages from the view's start, so a 68-byte section measures 4096
    // here; 0 on failure makes Open refuse the view.
    if (::VirtualQuery(view, &region, sizeof region) == 0) return 0;
    return region.RegionSize;
}

}  // namespace

PictureSection PictureSection::Create(std::uint32_t nonce, const PictureRequestHeader& header,
                                      std::uint64_t bytes) {
    PictureSection made;
    const DWORD processId = ::GetCurrentProcessId();
    made.m_section.Reset(::CreateFileMappingW(
        INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(bytes >> 32),
        static_cast<DWORD>(bytes), PictureSectionName(processId, nonce).c_str()));
    // CreateFileMapping hands back the existing object when the name is already taken, reporting
    // that only through GetLastError, so success alone does not prove the section is new.
    if (!made.m_section || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        made.m_error = made.m_section ? ERROR_ALREADY_EXISTS : ::GetLastError();
        return PictureSection();
    }
    // Mapping the whole object makes the view exactly as large as the section created with
    // `bytes`.
    made.m_view.Reset(::MapViewOfFile(made.m_section.Get(), FILE_MAP_WRITE, 0, 0, 0));
    if (!made.m_view) {
        made.m_error = ::GetLastError();
        return made;
    }
    made.m_bytes = bytes;
    made.Header() = header;
    made.m_answered.Reset(
        ::CreateEventW(nullptr, TRUE, FALSE, PictureAnsweredEventName(processId, nonce).c_str()));
    if (!made.m_answered || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        made.m_error = made.m_answered ? ERROR_ALREADY_EXISTS : ::GetLastError();
        made.m_answered.Reset();
    }
    return made;
}

PictureSection PictureSection::Open(std::uint32_t processId, std::uint32_t nonce) {
    PictureSection opened;
    opened.m_section.Reset(
        ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, PictureSectionName(processId, nonce).c_str()));
    if (!opened.m_section) return opened;
    opened.m_view.Reset(::MapViewOfFile(opened.m_section.Get(), FILE_MAP_WRITE, 0, 0, 0));
    if (!opened.m_view) return opened;
    // The panel trusts no size from the caller; the system's measure is what IsServeable later
    // compares against.
    opened.m_bytes = ViewBytes(opened.m_view.Get());
    // Without room for a header, Header() would read outside the view, so the view is dropped and
    // operator bool reports false.
    if (opened.m_bytes < kPictureHeaderBytes) {
        opened.m_view.Reset();
        return opened;
    }
    opened.m_answered.Reset(::OpenEventW(EVENT_MODIFY_STATE, FALSE,
                                         PictureAnsweredEventName(processId, nonce).c_str()));
    return opened;
}

bool PictureSection::Move(PictureRequestState from, PictureRequestState to) const {
    // The swap happens only when the word still holds `from`; the returned old value tells whether
    // this process won.
    return ::InterlockedCompareExchange(StateWord(Header()), to, from) == from;
}

PictureRequestState PictureSection::State() const {
    // Exchanging 0 for 0 reads the word atomically and never changes a real state, since every
    // state is 1 or greater.
    return static_cast<PictureRequestState>(
        ::InterlockedCompareExchange(StateWord(Header()), 0, 0));
}
