// The operation panel: a small captioned popup owned by the capture frame,
// with the commands Clear, Capture, Copy and Save, the "Right Pos" check box,
// and the program's state: the holding flag and the held image, which the
// frame asks about through IsHolding.
#pragma once

#include "framework/bitmap.h"
#include "framework/dialog_ex.h"
#include "panel/operation_tooltip.h"
#include "panel/panel_recording.h"
#include "panel/panel_owner.h"

class COperationDlg : public CDialogEx {
    DECLARE_DYNAMIC(COperationDlg)

public:
    // The frame that makes the panel, and owns its window, is its owner.
    explicit COperationDlg(PanelOwner& owner);
    ~COperationDlg() override;

    // Relays the mouse and key input that passes through to the tooltip.
    BOOL PreTranslateMessage(MSG* message) override;

    // What the frame asks of the panel.
    bool IsHolding() const { return m_holding != 0; }
    bool DocksOnRightSide() const { return m_rightSide != 0; }

    // Holds the image as the capture and has the frame show it.
    void Hold(CBitmap image);
    // Drops the capture: the frame is see-through again. The bitmap stays
    // here until the next capture replaces it.
    void DropHeld();

    COperationToolTipCtr m_toolTip;  // tips of the four command buttons
    int m_rightSide = 1;             // 1: docked on the frame's right, 0: on its left

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Enter and Esc in the panel would end it as a dialog, which hides a
    // modeless panel for good: Enter presses the focused button or reads the
    // controls back, Esc does nothing.
    void OnOK() override;
    void OnCancel() override;

    void OnCaptureToClipboard();
    void OnCapture();
    void OnClear();
    void OnCopy();
    void OnSave();
    void OnNcLButtonDown(UINT hitTest, POINT point);
    void OnRightPos();
    LRESULT OnDwmCompositionChanged(WPARAM wParam, LPARAM lParam);
    // Moved to a monitor of another DPI: takes the size the system suggests
    // and docks again beside the frame.
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    // A recorder starting or ending, or --stop asking (capture/recording_protocol.h).
    LRESULT OnRecordingMessage(WPARAM request, LPARAM recorderProcessId);
    // While recording: the time shown, and a recorder that ended unannounced let go.
    LRESULT OnTimer(WPARAM id, LPARAM unused);
    // A picture asked for by tessarin-grab (capture/rules/picture_request.h).
    LRESULT OnPictureRequest(WPARAM processId, LPARAM nonce);

    DECLARE_MESSAGE_MAP()

private:
    HWND FrameWindow() const { return ::GetParent(m_hWnd); }
    // The Capture button tells that a recording runs, and for how long; the
    // panel lies outside the recorded area.
    void ShowRecordingTime();
    void EndRecordingShow();

    PanelOwner& m_owner;
    int m_holding = 0;    // 1 while an image is held
    CBitmap m_heldImage;  // the last capture; ours alone, the frame only borrows it
    PanelRecording m_recording;
};
