// The small label beside the capture frame that shows its client area's
// place and size on the screen while it is moved or sized, and goes a second
// after the last change. A topmost popup owned by the frame that is never
// activated and lets the mouse through; its window text is the text shown.
#pragma once

#include "framework/handles.h"
#include "framework/wnd.h"

class SizeLabel : public CWnd {
public:
    // Makes the hidden label, owned by the frame.
    void Create(HWND frame);

    // Shows the frame's client area now, beside it, in the frame's DPI; the
    // label hides itself a second after the last call.
    void ShowFor(HWND frame);
    void Hide();

protected:
    void OnPaint();
    LRESULT OnTimer(WPARAM timer, LPARAM unused);
    LRESULT OnMouseActivate(WPARAM unused, LPARAM unusedToo);
    LRESULT OnNcHitTest(POINT point);

    DECLARE_MESSAGE_MAP()

private:
    void UseDpi(int dpi);

    UniqueFont m_font;
    int m_fontDpi = 0;
};
