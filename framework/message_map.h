// Table-driven message maps. Each class lists its handlers once, in one table
// that names its base class's table; a message goes to the first entry that
// matches it, walking from the most derived table to the base tables, and to
// the window's default processing when no entry takes it.
#pragma once

#include <windows.h>

class CWnd;

using MessageThunk = LRESULT (*)(CWnd& window, WPARAM wParam, LPARAM lParam);

struct MessageEntry {
    UINT message;        // window message, or a reflected notification (kReflectedNotify)
    UINT code;           // notification code of WM_COMMAND / WM_NOTIFY entries
    UINT id;             // control or command id of WM_COMMAND entries
    MessageThunk thunk;  // null ends a table
};

struct MessageMap {
    const MessageMap* (*base)();  // null for the root table
    const MessageEntry* entries;
};

// A WM_NOTIFY that the parent hands back to the control that sent it.
constexpr UINT kReflectedNotify = 0xBC00 + WM_NOTIFY;

namespace message_map_detail {

template <class Member>
struct ClassOf;
template <class C, class R, class... Args>
struct ClassOf<R (C::*)(Args...)> {
    using type = C;
};

template <auto Handler>
auto& Self(CWnd& window) {
    return static_cast<typename ClassOf<decltype(Handler)>::type&>(window);
}

// Signed coordinates packed in an lParam (screen points can be negative).
inline int XOf(LPARAM lParam) {
    return static_cast<short>(LOWORD(lParam));
}
inline int YOf(LPARAM lParam) {
    return static_cast<short>(HIWORD(lParam));
}
inline POINT PointOf(LPARAM lParam) {
    return POINT{XOf(lParam), YOf(lParam)};
}

template <auto H>
LRESULT NoArguments(CWnd& w, WPARAM, LPARAM) {
    (Self<H>(w).*H)();
    return 0;
}
template <auto H>
LRESULT RawArguments(CWnd& w, WPARAM wParam, LPARAM lParam) {
    return (Self<H>(w).*H)(wParam, lParam);
}
template <auto H>
LRESULT SysCommand(CWnd& w, WPARAM wParam, LPARAM lParam) {
    (Self<H>(w).*H)(static_cast<UINT>(wParam), lParam);
    return 0;
}
template <auto H>
LRESULT ReturnsHandle(CWnd& w, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>((Self<H>(w).*H)());
}
template <auto H>
LRESULT Move(CWnd& w, WPARAM, LPARAM lParam) {
    (Self<H>(w).*H)(XOf(lParam), YOf(lParam));
    return 0;
}
template <auto H>
LRESULT Size(CWnd& w, WPARAM wParam, LPARAM lParam) {
    (Self<H>(w).*H)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}
template <auto H>
LRESULT HitTest(CWnd& w, WPARAM, LPARAM lParam) {
    return (Self<H>(w).*H)(PointOf(lParam));
}
template <auto H>
LRESULT NonClientButton(CWnd& w, WPARAM wParam, LPARAM lParam) {
    (Self<H>(w).*H)(static_cast<UINT>(wParam), PointOf(lParam));
    return 0;
}
template <auto H>
LRESULT EraseBackground(CWnd& w, WPARAM wParam, LPARAM) {
    return (Self<H>(w).*H)(reinterpret_cast<HDC>(wParam));
}
template <auto H>
LRESULT ControlColour(CWnd& w, WPARAM wParam, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(
        (Self<H>(w).*H)(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
}
template <auto H>
LRESULT Notify(CWnd& w, WPARAM, LPARAM lParam) {
    LRESULT result = 0;
    (Self<H>(w).*H)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
}

}  // namespace message_map_detail

// The macros read as the tables they build.
// clang-format off
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const MessageMap* GetThisMessageMap();      \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(class_name, base_name)                                        \
    const MessageMap* class_name::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* class_name::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = class_name;                                  \
        using TheBaseClass = base_name;                                                 \
        static const MessageEntry entries[] = {
#define END_MESSAGE_MAP()                                                          \
    {0, 0, 0, nullptr}};                                                           \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};     \
    return &map;                                                                   \
    }

namespace md = message_map_detail;

#define ON_MESSAGE(message, handler) {message, 0, 0, &md::RawArguments<&ThisClass::handler>},
#define ON_COMMAND(id, handler) {WM_COMMAND, 0, id, &md::NoArguments<&ThisClass::handler>},
#define ON_BN_CLICKED(id, handler) \
    {WM_COMMAND, BN_CLICKED, id, &md::NoArguments<&ThisClass::handler>},
#define ON_NOTIFY_REFLECT(code, handler) \
    {kReflectedNotify, static_cast<UINT>(code), 0, &md::Notify<&ThisClass::handler>},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, &md::SysCommand<&ThisClass::OnSysCommand>},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, &md::NoArguments<&ThisClass::OnPaint>},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, &md::ReturnsHandle<&ThisClass::OnQueryDragIcon>},
#define ON_WM_MOVE() {WM_MOVE, 0, 0, &md::Move<&ThisClass::OnMove>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, &md::Size<&ThisClass::OnSize>},
#define ON_WM_NCHITTEST() {WM_NCHITTEST, 0, 0, &md::HitTest<&ThisClass::OnNcHitTest>},
#define ON_WM_NCLBUTTONDOWN() \
    {WM_NCLBUTTONDOWN, 0, 0, &md::NonClientButton<&ThisClass::OnNcLButtonDown>},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, 0, &md::EraseBackground<&ThisClass::OnEraseBkgnd>},
#define ON_WM_CTLCOLORDLG() \
    {WM_CTLCOLORDLG, 0, 0, &md::ControlColour<&ThisClass::OnCtlColorDlg>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, &md::NoArguments<&ThisClass::OnDestroy>},
// clang-format on
