#include "framework/dialog_ex.h"

#include <utility>

#include "framework/rules/background_layout.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLORDLG()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogEx::CDialogEx(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CDialogEx::~CDialogEx() {
    DropPicture();
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint) {
    m_backgroundBrush.Reset(::CreateSolidBrush(color));
    if (repaint) Repaint();
}

void CDialogEx::SetBackgroundImage(UniqueBitmap bitmap, BackgroundLocation location, BOOL repaint) {
    ReplacePicture(bitmap.Get(), location);
    m_ownedPicture = std::move(bitmap);
    if (repaint) Repaint();
}

void CDialogEx::SetBackgroundImage(BorrowedBitmap bitmap, BackgroundLocation location,
                                   BOOL repaint) {
    ReplacePicture(bitmap.Get(), location);
    if (repaint) Repaint();
}

BOOL CDialogEx::DrawBackground(HDC dc, const RECT& client) const {
    if (!m_backgroundBrush && m_picture == nullptr) return FALSE;
    if (m_backgroundBrush) ::FillRect(dc, &client, m_backgroundBrush.Get());
    if (m_picture == nullptr) return TRUE;

    UniqueMemoryDc source(::CreateCompatibleDC(dc));
    SelectGuard selected(source.Get(), m_picture);
    const Extent area{client.right - client.left, client.bottom - client.top};
    const Extent picture{m_pictureSize.cx, m_pictureSize.cy};
    const auto anchor = static_cast<PictureAnchor>(m_pictureLocation);
    for (const Placement& at : PicturePlacements(anchor, area, picture)) {
        ::BitBlt(dc, client.left + at.x, client.top + at.y, picture.width, picture.height,
                 source.Get(), 0, 0, SRCCOPY);
    }
    return TRUE;
}

BOOL CDialogEx::OnEraseBkgnd(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (DrawBackground(dc, client)) return TRUE;
    return static_cast<BOOL>(Default());
}

HBRUSH CDialogEx::OnCtlColorDlg(HDC, HWND) {
    if (m_backgroundBrush) return m_backgroundBrush.Get();
    return reinterpret_cast<HBRUSH>(Default());
}

void CDialogEx::OnDestroy() {
    DropPicture();
    Default();
}

void CDialogEx::Repaint() {
    if (m_hWnd == nullptr) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void CDialogEx::ReplacePicture(HBITMAP bitmap, BackgroundLocation location) {
    DropPicture();
    m_picture = bitmap;
    m_pictureLocation = location;
    m_pictureSize = {};
    BITMAP info{};
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof info, &info) != 0) {
        m_pictureSize = {info.bmWidth, info.bmHeight};
    }
}

void CDialogEx::DropPicture() {
    m_ownedPicture.Reset();
    m_picture = nullptr;
}
