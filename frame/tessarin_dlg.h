// The capture frame: a topmost, resizable dialog whose client area is either
// see-through (it shows the screen beneath) or shows a held image.
#pragma once

#include <optional>

#include "frame/size_label.h"
#include "framework/dialog_ex.h"
#include "panel/operation_dlg.h"

class CTessarinDlg : public CDialogEx, public PanelOwner {
public:
    CTessarinDlg();
    ~CTessarinDlg() override;

    // Destroys the panel's and the label's windows before the frame's own.
    BOOL DestroyWindow() override;

    // The arrow keys move or size the frame before the dialog sees them.
    BOOL PreTranslateMessage(MSG* message) override;

    // Client area see-through: layered with the key colour, key-colour
    // background, no picture.
    void SetSeeThroughMode() override;
    // Client area shows the image at its top-left corner, unscaled, white
    // beyond it.
    void SetImageMode(BorrowedBitmap image) override;

    // Docks the panel beside the frame on the side its right-side flag picks,
    // or where the user can still reach it when that side lies on no monitor.
    void PlacePanel() override;
    void KeepSizeForRecording(bool keep) override;

    COperationDlg m_operationDlg;  // first member: built before, and gone after, the rest

protected:
    BOOL OnInitDialog() override;

    // Opens the About box for its system-menu item; the rest goes to the system.
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    // Both dock the panel again and show the size label.
    void OnMove(int x, int y);
    void OnSize(UINT type, int width, int height);
    // Hidden (for a grab, too), the frame hides its size label at once.
    LRESULT OnShowWindow(WPARAM shown, LPARAM reason);
    LRESULT OnNcHitTest(POINT point);
    // While an image is held a size loop (the system menu's Size, its
    // keyboard arrows) keeps the window's rectangle as it is.
    LRESULT OnSizing(WPARAM edge, LPARAM rect);
    // While an image is held the frame keeps its size by every route that
    // would change it (maximise, restore, snap, the keyboard, the borders,
    // another program's SetWindowPos); it still moves and minimises.
    LRESULT OnWindowPosChanging(WPARAM unused, LPARAM position);
    // A new colour depth may need another key colour.
    LRESULT OnDisplayChange(WPARAM bitsPerPixel, LPARAM resolution);

    DECLARE_MESSAGE_MAP()

private:
    void SetLayered(bool layered);
    void SetKeyColourTransparent();
    // Greys the system menu's Size item while an image is held.
    void EnableSizeItem(bool enable);
    // After the frame moved or changed size: the panel follows, the label shows.
    void FollowChange();

    // The frame's size and state when the image came, kept while the panel
    // holds it (the panel's IsHolding says whether it does).
    struct HeldShape {
        SIZE size;
        bool maximised;
    };

    HICON m_hIcon;                        // shared icon of the module: never destroyed
    COLORREF m_keyColour;                 // for the screen's depth, see frame/rules/key_colour.h
    HeldShape m_heldShape{};              // set when image mode starts
    std::optional<SIZE> m_recordingSize;  // set while a recording runs
    SizeLabel m_sizeLabel;
    // The size kept now: the held picture's or the recording's.
    std::optional<SIZE> KeptSize() const;
};
