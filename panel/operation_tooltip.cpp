#include "panel/operation_tooltip.h"

#include "framework/rules/dpi_scale.h"
#include "framework/toolbar_images.h"
#include "panel/rules/button_tips.h"

BEGIN_MESSAGE_MAP(COperationToolTipCtr, CMFCToolTipCtrl)
ON_NOTIFY_REFLECT(TTN_SHOW, OnShowTip)
END_MESSAGE_MAP()

COperationToolTipCtr::~COperationToolTipCtr() = default;

// The pictures are 32 x 32, drawn at that size at 96 DPI and scaled with the
// panel's DPI elsewhere.
SIZE COperationToolTipCtr::GetIconSize() {
    const int side = ScaleToDpi(kTipIconSide, GetDpi());
    return SIZE{side, side};
}

// The picture is loaded afresh at every paint and let go afterwards.
BOOL COperationToolTipCtr::OnDrawIcon(HDC dc, RECT iconRect) {
    const int bitmap = TipIconBitmapFor(m_tipControlId);
    if (bitmap == 0) return FALSE;
    CMFCToolBarImages images;
    images.Load(bitmap);
    images.SetSingleImage();
    images.DrawScaled(dc, iconRect, 0, 255);
    return TRUE;
}

// The tools are the buttons themselves, so the tool id is the button's window.
// The description goes in before the control measures the tip.
void COperationToolTipCtr::OnShowTip(NMHDR* header, LRESULT* result) {
    m_tipControlId = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    SetDescription(TipDescriptionFor(m_tipControlId));
    CMFCToolTipCtrl::OnShowTip(header, result);
}
