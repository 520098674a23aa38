// A dialog with its own background: a solid colour, and optionally a picture
// drawn over it at a corner or tiled.
#pragma once

#include "framework/dialog.h"
#include "framework/handles.h"

enum BackgroundLocation {
    BACKGR_TILE,
    BACKGR_TOPLEFT,
    BACKGR_TOPRIGHT,
    BACKGR_BOTTOMLEFT,
    BACKGR_BOTTOMRIGHT,
};

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)

public:
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr);
    ~CDialogEx() override;

    // Replaces the background brush by a solid one of the colour.
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);

    // Sets the picture drawn over the background (null for none). The previous
    // picture is deleted only if it was set with autoDestroy; a picture set
    // without it stays its caller's and is never deleted here.
    void SetBackgroundImage(HBITMAP bitmap, BackgroundLocation location = BACKGR_TILE,
                            BOOL autoDestroy = TRUE, BOOL repaint = TRUE);

    // Draws the background into any DC: fills the client rectangle with the
    // brush, then the picture at its place. FALSE when there is nothing of
    // ours to draw, so the system's own background applies.
    BOOL DrawBackground(HDC dc, const RECT& client) const;

protected:
    BOOL OnEraseBkgnd(HDC dc);
    HBRUSH OnCtlColorDlg(HDC dc, HWND window);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    void DropPicture();

    UniqueBrush m_backgroundBrush;
    HBITMAP m_picture = nullptr;
    bool m_pictureOwned = false;
    BackgroundLocation m_pictureLocation = BACKGR_TILE;
    SIZE m_pictureSize{};
};
