// What the program's windows are called and which buttons the panel holds:
// the resource script takes the captions from here, and tessarin-grab, the
// tests and the screenshot driver find the windows and buttons by them.
#pragma once

#include "resource.h"

#define TESSARIN_FRAME_CAPTION "Tessarin"
#define TESSARIN_PANEL_CAPTION "Operation"
#define TESSARIN_ABOUT_CAPTION "バージョン情報 Tessarin"

#ifndef RC_INVOKED

// The window class of every dialog box, the program's own and the system's.
inline constexpr wchar_t kDialogClass[] = L"#32770";

inline constexpr wchar_t kFrameCaption[] = L"" TESSARIN_FRAME_CAPTION;
inline constexpr wchar_t kPanelCaption[] = L"" TESSARIN_PANEL_CAPTION;
inline constexpr wchar_t kAboutCaption[] = L"" TESSARIN_ABOUT_CAPTION;

// The panel's push buttons in tab order; its one other control is the
// "Right Pos" check box, IDC_RIGHT_POS.
inline constexpr int kPanelPushButtons[] = {IDC_CLEAR, IDC_CAPTURE, IDC_COPY, IDC_SAVE};
// The Capture button's text; while a recording runs it shows its time instead.
inline constexpr wchar_t kCaptureButtonText[] = L"Capture";

#endif
