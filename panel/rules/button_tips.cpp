/*
 * Finds a tooltip's text and picture by a linear search of the four-row table on the button's
 * control id.
 */
#include "panel/rules/button_tips.h"

#include "res/resource.h"

const std::array<ButtonTip, 4> kButtonTips = {{
    {IDC_CLEAR, L"CLEAR button", L"Clear Client Area", IDB_CLEAR},
    {IDC_CAPTURE, L"CAPTURE button", L"Capture Image", IDB_CAPTURE},
    {IDC_COPY, L"COPY button", L"Copy Image to Clipbord", IDB_COPY},
    {IDC_SAVE, L"SAVE button", L"Save Image ", IDB_SAVE},
}};

namespace {

const ButtonTip* Find(int controlId) {
    for (const ButtonTip& tip : kButtonTips) {
        if (tip.controlId == controlId) return &tip;
    }
    return nullptr;
}

}  // namespace

const wchar_t* TipDescriptionFor(int controlId) {
    const ButtonTip* tip = Find(controlId);
    // Unknown ids give an empty description and bitmap 0, and OnDrawIcon takes 0 to mean no
    // picture.
    return tip != nullptr ? tip->description : L"";
}

int TipIconBitmapFor(int controlId) {
    const ButtonTip* tip = Find(controlId);
    return tip != nullptr ? tip->iconBitmap : 0;
}
