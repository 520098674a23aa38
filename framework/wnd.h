// A C++ object bound to one window. The binding is made once, when the window
// is taken over (a dialog at WM_INITDIALOG), and undone at WM_NCDESTROY; while
// it lasts every message of the window runs through the object's message map.
#pragma once

#include <windows.h>

#include "framework/message_map.h"
#include "framework/object.h"

class CDataExchange;

class CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object bound to a window, or null when none of ours is.
    static CWnd* FromHandle(HWND window);

    // Offered every message that the modal loop takes from the queue for this
    // window or a window inside it, before it is dispatched; TRUE eats it.
    virtual BOOL PreTranslateMessage(MSG* message);

    virtual BOOL DestroyWindow();

    // Exchanges data between controls and members: TRUE reads the controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    HWND m_hWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* exchange);

    // Runs the message that is being handled through the window's own procedure.
    LRESULT Default();

    // Binds this object to the window and routes its messages through the map.
    void BindToWindow(HWND window);

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    static LRESULT CALLBACK BoundWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    const MessageEntry* FindEntry(UINT message, UINT code, UINT id) const;
    bool ReflectNotify(LPARAM lParam, LRESULT* result);
    void Unbind();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    WNDPROC m_originalProc = nullptr;
    CurrentMessage m_current{};
};
