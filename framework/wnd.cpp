/*
 * Ties C++ objects to windows by replacing each window's procedure with BoundWindowProc and
 * recording the object in a handle-keyed table. Each message is saved as the current one. A bound
 * child control first gets its own WM_NOTIFY. The message is then looked up through the message
 * maps from the most derived class to its bases. Unmatched messages go to the original procedure
 * through Default. At WM_NCDESTROY the old procedure is restored and the table entry dropped.
 */
#include "framework/wnd.h"

#include <unordered_map>

#include "framework/data_exchange.h"

namespace {

// Windows and objects of the user-interface thread; the program has one.
std::unordered_map<HWND, CWnd*>& BoundWindows() {
    // An entry lives from BindToWindow to Unbind.
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

// The code and id under which a message is looked up in the maps.
struct EntryKey {
    UINT code;
    UINT id;
};

EntryKey KeyOf(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        // After this, one entry with code 0 serves both a menu item and its accelerator.
        UINT code = HIWORD(wParam);
        // A menu item or an accelerator (no control handle) counts as code 0.
        if (lParam == 0 && code == 1) code = 0;
        return {code, LOWORD(wParam)};
    }
    if (message == WM_NOTIFY) {
        // For WM_NOTIFY, lParam points at the sender's NMHDR; idFrom is narrowed to UINT.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return {header->code, static_cast<UINT>(header->idFrom)};
    }
    // Other messages match only entries whose code and id are both 0.
    return {0, 0};
}

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::~CWnd() {
    // A window that outlives its object would call into freed memory.
    if (m_hWnd != nullptr) {
        // The handle is copied because Unbind clears m_hWnd. Unbinding first sends the messages of
        // DestroyWindow to the original procedure instead of this object.
        HWND window = m_hWnd;
        Unbind();
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    auto found = BoundWindows().find(window);
    return found != BoundWindows().end() ? found->second : nullptr;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::DestroyWindow() {
    // The object is unbound later, when WM_NCDESTROY passes through BoundWindowProc.
    return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(m_hWnd, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::Default() {
    // Uses the message BoundWindowProc saved, so it is meaningful only while one of this window's
    // messages is handled.
    return ::CallWindowProcW(m_originalProc, m_hWnd, m_current.message, m_current.wParam,
                             m_current.lParam);
}

const MessageMap* CWnd::GetThisMessageMap() {
    // The null thunk ends the entries, and the null base ends the chain at CWnd.
    static const MessageEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

void CWnd::BindToWindow(HWND window) {
    m_hWnd = window;
    BoundWindows()[window] = this;
    // The table entry comes first so messages arriving after the swap find the object. The
    // previous procedure is kept for Default and Unbind.
    m_originalProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::BoundWindowProc)));
}

void CWnd::Unbind() {
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_originalProc));
    BoundWindows().erase(m_hWnd);
    m_hWnd = nullptr;
}

LRESULT CALLBACK CWnd::BoundWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandle(window);
    // Without a bound object, the original procedure is unknown here, so default handling is used.
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);

    // For a message sent while another is handled, restoring afterwards lets Default see the outer
    // message again.
    const CurrentMessage outer = self->m_current;
    self->m_current = {message, wParam, lParam};
    LRESULT result = 0;
    try {
        result = self->Dispatch(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's code; the message counts as handled.
        ::OutputDebugStringW(L"exception stopped at a window procedure\n");
    }
    // The window is going away, so the object is unbound rather than restored, and m_hWnd becomes
    // null.
    if (message == WM_NCDESTROY) {
        self->Unbind();
    } else {
        self->m_current = outer;
    }
    return result;
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A control's reflected handler decides the result, and this window's map is skipped.
    if (message == WM_NOTIFY && ReflectNotify(lParam, &result)) return result;
    const EntryKey key = KeyOf(message, wParam, lParam);
    if (const MessageEntry* entry = FindEntry(message, key.code, key.id)) {
        return entry->thunk(*this, wParam, lParam);
    }
    return Default();
}

const MessageEntry* CWnd::FindEntry(UINT message, UINT code, UINT id) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        // The first match wins, and derived maps are searched before base maps, so a derived entry
        // overrides a base one with the same key.
        for (const MessageEntry* entry = map->entries; entry->thunk != nullptr; ++entry) {
            if (entry->message == message && entry->code == code && entry->id == id) return entry;
        }
    }
    return nullptr;
}

// A control of ours gets the first chance at its own notifications.
bool CWnd::ReflectNotify(LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CWnd* control = FromHandle(header->hwndFrom);
    // A notification from an unbound window, or from this window itself, falls through to this
    // window's map.
    if (control == nullptr || control == this) return false;
    // Reflected entries use id 0, so a control class handles a code whatever its control id.
    const MessageEntry* entry = control->FindEntry(kReflectedNotify, header->code, 0);
    if (entry == nullptr) return false;
    *result = entry->thunk(*control, 0, lParam);
    return true;
}
