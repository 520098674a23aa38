// A dialog with its own background: a solid colour, and optionally a picture
// drawn over it at a corner or tiled.
#pragma once

#include <variant>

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

    // Sets the picture drawn over the background, or none (an empty owner).
    // The previous picture is deleted only if the dialog owned it. Given as an
    // owner, the picture is the dialog's from now on and is deleted when it is
    // replaced or the window goes; a borrowed one stays its lender's and is
    // never deleted here.
    void SetBackgroundImage(UniqueBitmap bitmap, BackgroundLocation location = BACKGR_TILE,
                            BOOL repaint = TRUE);
    void SetBackgroundImage(BorrowedBitmap bitmap, BackgroundLocation location = BACKGR_TILE,
                            BOOL repaint = TRUE);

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
    // The picture drawn, deleted with the variant only when it is owned.
    using Picture = std::variant<BorrowedBitmap, UniqueBitmap>;

    void Repaint();
    // Drops the previous picture (deleting it if owned) and records the new one.
    void ReplacePicture(Picture picture, BackgroundLocation location);
    HBITMAP PictureHandle() const;

    UniqueBrush m_backgroundBrush;
    Picture m_picture;
    BackgroundLocation m_pictureLocation = BACKGR_TILE;
    SIZE m_pictureSize{};
};
