// Numbers of the program's own resources and of the controls in its dialogs.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TESSARIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_OPERATION 129
#define IDB_CAPTURE 130
#define IDB_COPY 131
#define IDB_CLEAR 132
#define IDB_SAVE 133

#define IDC_VERSION_LINE 1000
#define IDC_CAPTURE_TO_CLIPBOARD 1001
#define IDC_CAPTURE 1002
#define IDC_CLEAR 1003
#define IDC_COPY 1004
#define IDC_SAVE 1005
#define IDC_RIGHT_POS 1006
