// One picture request's memory section and its answered event, as the caller
// creates them and the panel opens them (capture/rules/picture_request.h has
// the layout). The state word changes only by interlocked compare-exchange,
// so the two processes never both think a request is theirs.
#pragma once

#include <windows.h>

#include <cstdint>

#include "capture/rules/picture_request.h"
#include "framework/handles.h"

class PictureSection {
public:
    PictureSection() = default;

    // The caller's side: a new section of `bytes` with the header written,
    // and its event; empty when either name is taken (a stale request of a
    // process that had this id) or the system refused, with the error kept.
    static PictureSection Create(std::uint32_t nonce, const PictureRequestHeader& header,
                                 std::uint64_t bytes);
    // The panel's side: the section and event of another process's request;
    // empty when that request is gone.
    static PictureSection Open(std::uint32_t processId, std::uint32_t nonce);

    explicit operator bool() const { return m_view && m_answered; }
    DWORD error() const { return m_error; }

    PictureRequestHeader& Header() const {
        return *static_cast<PictureRequestHeader*>(m_view.Get());
    }
    // Room for the capacity's pixels, top row first.
    void* Pixels() const { return static_cast<char*>(m_view.Get()) + kPictureHeaderBytes; }
    // The bytes the view holds, as the system measured them.
    std::uint64_t Bytes() const { return m_bytes; }
    HANDLE AnsweredEvent() const { return m_answered.Get(); }

    // True when the state was `from` and is now `to`.
    bool Move(PictureRequestState from, PictureRequestState to) const;
    PictureRequestState State() const;

private:
    UniqueKernelHandle m_section;
    UniqueMappedView m_view;
    UniqueKernelHandle m_answered;
    std::uint64_t m_bytes = 0;
    DWORD m_error = 0;
};
