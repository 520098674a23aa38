#include "grab/grab_turn.h"

namespace {

// "Local\": the turn is the user's session's, as are the windows and the
// clipboard it guards.
constexpr wchar_t kTurnName[] = L"Local\\TessarinGrabCommandTurn";

}  // namespace

GrabTurn::GrabTurn(HANDLE program, DWORD timeoutMs)
    : m_mutex(::CreateMutexW(nullptr, FALSE, kTurnName)) {
    if (!m_mutex) {
        // Without the mutex nothing is serialised, but the clipboard watch
        // still takes only a picture of the frame's size from the panel.
        m_outcome = Outcome::kTaken;
        return;
    }
    const HANDLE waitFor[2] = {m_mutex.Get(), program};
    const DWORD count = program != nullptr ? 2 : 1;
    switch (::WaitForMultipleObjects(count, waitFor, FALSE, timeoutMs)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED_0:  // its holder ended while holding it: ours now all the same
            m_outcome = Outcome::kTaken;
            break;
        case WAIT_OBJECT_0 + 1:
            m_outcome = Outcome::kProgramEnded;
            break;
        default:
            m_outcome = Outcome::kRanOut;
            break;
    }
    // A caller ahead that saw the program end hands the turn on as it ends.
    if (m_outcome == Outcome::kTaken && program != nullptr &&
        ::WaitForSingleObject(program, 0) == WAIT_OBJECT_0) {
        ::ReleaseMutex(m_mutex.Get());
        m_outcome = Outcome::kProgramEnded;
    }
}

GrabTurn::~GrabTurn() {
    if (m_mutex && m_outcome == Outcome::kTaken) ::ReleaseMutex(m_mutex.Get());
}
