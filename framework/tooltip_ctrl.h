// The system tooltip control, drawn by us: an icon at the top left, the tool's
// text as a (bold) label beside it and a longer description under the label,
// on a gradient fill with an optionally rounded outline.
//
// The control decides when a tip shows and hides; at each showing (TTN_SHOW,
// reflected from the owner) we measure, size and place the window, and we
// paint it ourselves in WM_PAINT: Wine's control would otherwise draw its own
// text over ours.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "framework/handles.h"
#include "framework/rules/tooltip_info.h"
#include "framework/rules/tooltip_layout.h"
#include "framework/wnd.h"

class CMFCToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CMFCToolTipCtrl)

public:
    CMFCToolTipCtrl() = default;
    ~CMFCToolTipCtrl() override;

    // Creates the tooltip window, WS_POPUP plus the tooltip styles given,
    // owned by the parent's window; the control's own border is taken away.
    BOOL Create(CWnd* parent, DWORD style = 0);

    void Activate(BOOL activate);

    // Registers a window of the owner as a tool, its handle being the tool's
    // id. The tool is not subclassed: the owner relays its input.
    BOOL AddTool(HWND tool, const wchar_t* text);

    // The look from the next showing on; null restores the defaults.
    void SetParams(const CMFCToolTipInfo* params);
    const CMFCToolTipInfo& GetParams() const { return m_Params; }

    // The text under the label; tabs become four blanks.
    void SetDescription(const std::wstring& description);
    const std::wstring& GetDescription() const { return m_strDescription; }

    // Paints the tip, as measured at its last showing, into any DC whose
    // origin is the window's top-left corner.
    void DrawTip(HDC dc, const RECT& client);

    // The icon area reserved for the tool being shown; none here.
    virtual SIZE GetIconSize();

    // The DPI of the tip being shown: its owner's, taken at each showing.
    int GetDpi() const { return m_dpi; }
    // Draws the icon of the tool being shown into the rectangle; TRUE when
    // there is one.
    virtual BOOL OnDrawIcon(HDC dc, RECT iconRect);

protected:
    // Measures, sizes and places the tip just before it shows.
    void OnShowTip(NMHDR* header, LRESULT* result);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Takes the look in effect for this showing: the settings, or the visual
    // manager's, and the balloon style they ask for.
    void TakeLook();
    // Measures the tool's label and the description at the owner's DPI.
    void LayOutTip(UINT_PTR toolId);
    // Sizes the window as laid out, places it under the pointer inside the
    // monitor's work area and gives it its outline.
    void PlaceAtPointer();
    std::wstring ToolText(UINT_PTR toolId) const;
    bool HasDescription() const;
    // The control's font and its bold variant at the DPI.
    void MakeFonts(int dpi);
    void FillBackground(HDC dc, const RECT& inside, const tooltip_layout::Colours& colours) const;
    HFONT LabelFont() const;
    void SetBalloonStyle(bool balloon);

    CMFCToolTipInfo m_Params;    // as set
    CMFCToolTipInfo m_inEffect;  // as applied at the last showing
    std::wstring m_strDescription;
    std::wstring m_label;  // the text of the tool being shown
    tooltip_layout::Layout m_layout;
    int m_dpi = kDesignDpi;
    int m_fontDpi = 0;  // the fonts' DPI; 0: none made yet
    UniqueFont m_normalFont;
    UniqueFont m_boldFont;
};
