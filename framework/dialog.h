// Dialogs built from numbered templates of the program's resources, run
// modally in the framework's own loop or created modeless with an owner.
#pragma once

#include "framework/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Creates the dialog, runs it until EndDialog and destroys its window; the
    // result given to EndDialog, or -1 when the window could not be made.
    virtual INT_PTR DoModal();

    // Creates the dialog modeless; a parent makes it an owned popup.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);

    void EndDialog(int result);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // Moves the members into the controls; returns TRUE to give the focus to
    // the first control that takes it.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

    UINT m_templateId;   // the template number
    CWnd* m_pParentWnd;  // owner given at construction, may be null

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateFromTemplate(UINT templateId, HWND owner);
    void RunModalLoop();
    bool PreTranslateInTree(MSG* message);

    bool m_inModalLoop = false;
    INT_PTR m_modalResult = -1;
};
