/*
 * Keeps one process-wide visual manager and supplies its tooltip look. SetDefaultManager replaces
 * the held object, and GetInstance makes a base-class manager on first use when none was set.
 * DestroyInstance frees the manager, so the next GetInstance starts again from the base class. The
 * Office 2007 class reads a file-wide style that SetStyle sets, starting at LunaBlue, and only the
 * Aqua style changes the base tooltip defaults.
 */
#include "framework/visual_manager.h"

#include <windows.h>

#include <memory>

#include "framework/display_metrics.h"

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2007, CMFCVisualManager)

namespace {

// Being function-local, the holder is built on its first call, before any use of it.
std::unique_ptr<CMFCVisualManager>& Instance() {
    static std::unique_ptr<CMFCVisualManager> instance;
    return instance;
}

CMFCVisualManagerOffice2007::Style g_office2007Style =
    CMFCVisualManagerOffice2007::Office2007_LunaBlue;

// A failed high-contrast query counts as not high contrast.
bool DisplayCanShowTheme() {
    const int bitsPerPixel = ScreenBitsPerPixel();
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    const bool highContrast =
        ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON);
    return bitsPerPixel > 8 && !highContrast;
}

}  // namespace

void CMFCVisualManager::SetDefaultManager(const CRuntimeClass* managerClass) {
    // A class outside the manager hierarchy would be cast wrongly below, so it is refused and the
    // current manager stays.
    if (managerClass == nullptr || !managerClass->IsDerivedFrom(RUNTIME_CLASS(CMFCVisualManager))) {
        return;
    }
    Instance().reset(static_cast<CMFCVisualManager*>(managerClass->CreateObject()));
}

CMFCVisualManager* CMFCVisualManager::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<CMFCVisualManager>();
    return Instance().get();
}

void CMFCVisualManager::DestroyInstance(bool) {
    Instance().reset();
}

void CMFCVisualManager::GetToolTipInfo(CMFCToolTipInfo& params) const {
    params = CMFCToolTipInfo{};
}

bool CMFCVisualManagerOffice2007::SetStyle(Style style) {
    // The check relies on the enum running from LunaBlue to Silver in declaration order; a cast
    // value such as 7 is refused and the style is kept.
    if (style < Office2007_LunaBlue || style > Office2007_Silver) return false;
    g_office2007Style = style;
    return true;
}

void CMFCVisualManagerOffice2007::GetToolTipInfo(CMFCToolTipInfo& params) const {
    CMFCVisualManager::GetToolTipInfo(params);
    // Starting from the base defaults gives the other styles, and themeless displays, exactly the
    // platform look.
    if (g_office2007Style != Office2007_Aqua || !DisplayCanShowTheme()) return;
    params.m_bRoundedCorners = true;
    params.m_bDrawSeparator = false;
    params.m_nGradientAngle = 90;
    params.m_clrFill = CMFCToolTipInfo::Rgb(255, 255, 255);
    params.m_clrFillGradient = CMFCToolTipInfo::Rgb(206, 212, 225);
    params.m_clrText = CMFCToolTipInfo::Rgb(76, 76, 76);
    params.m_clrBorder = CMFCToolTipInfo::Rgb(118, 118, 118);
}
