// The application-wide visual manager: one instance of a chosen class that
// gives owner-drawn controls their look.
#pragma once

#include "framework/object.h"
#include "framework/rules/tooltip_info.h"

class CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)

public:
    // Makes an instance of the class the current manager, replacing any other.
    static void SetDefaultManager(const CRuntimeClass* managerClass);
    // The current manager, made of the base class when none was chosen.
    static CMFCVisualManager* GetInstance();
    // Every manager here is made by the framework, so the instance goes
    // whether or not autoDestroyOnly is set.
    static void DestroyInstance(bool autoDestroyOnly = false);

    // The tooltip look of this manager; the platform's defaults here.
    virtual void GetToolTipInfo(CMFCToolTipInfo& params) const;
};

// The Office 2007 look, of which the tooltip settings are drawn here.
class CMFCVisualManagerOffice2007 : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2007)

public:
    enum Style {
        Office2007_LunaBlue,
        Office2007_ObsidianBlack,
        Office2007_Aqua,
        Office2007_Silver
    };

    // Chooses the colour scheme; resources of the scheme come with the framework,
    // so no resource path is taken. TRUE when the style is known.
    static bool SetStyle(Style style);

    // The aqua scheme's tooltip look; the platform's defaults on displays of 8
    // bits per pixel or fewer, in high contrast, and for the other schemes.
    void GetToolTipInfo(CMFCToolTipInfo& params) const override;
};
