// The tooltips of the operation panel's buttons: a 32 x 32 picture, the
// button's name in bold and what it does.
#pragma once

#include "framework/tooltip_ctrl.h"

class COperationToolTipCtr : public CMFCToolTipCtrl {
public:
    ~COperationToolTipCtr() override;

    SIZE GetIconSize() override;
    // The picture of the button whose tip shows; FALSE for other controls.
    BOOL OnDrawIcon(HDC dc, RECT iconRect) override;

    // The control id of the button whose tip was shown last; 0 before any.
    int GetTipControlId() const { return m_tipControlId; }

protected:
    // Notes which button the tip is for and gives it that button's description.
    void OnShowTip(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    int m_tipControlId = 0;
};
