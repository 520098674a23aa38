/*
 * Gives a dialog its own background: a solid brush, a picture, or both. The picture is held as
 * either an owned or a borrowed bitmap, and its size is read once when it is set. DrawBackground
 * paints the brush and then copies the picture to each place PicturePlacements gives. The erase
 * and colour handlers use it, and fall back to default handling when nothing is set.
 */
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

CDialogEx::~CDialogEx() = default;

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint) {
    // A failed CreateSolidBrush leaves no brush, so the system's background applies again.
    m_backgroundBrush.Reset(::CreateSolidBrush(color));
    if (repaint) Repaint();
}

void CDialogEx::SetBackgroundImage(UniqueBitmap bitmap, BackgroundLocation location, BOOL repaint) {
    ReplacePicture(std::move(bitmap), location);
    if (repaint) Repaint();
}

void CDialogEx::SetBackgroundImage(BorrowedBitmap bitmap, BackgroundLocation location,
                                   BOOL repaint) {
    ReplacePicture(bitmap, location);
    if (repaint) Repaint();
}

BOOL CDialogEx::DrawBackground(HDC dc, const RECT& client) const {
    const HBITMAP picture = PictureHandle();
    // FALSE lets OnEraseBkgnd fall back to the default erase.
    if (!m_backgroundBrush && picture == nullptr) return FALSE;
    if (m_backgroundBrush) ::FillRect(dc, &client, m_backgroundBrush.Get());
    if (picture == nullptr) return TRUE;

    // The picture is selected into a memory DC compatible with the target so BitBlt can copy it.
    UniqueMemoryDc source(::CreateCompatibleDC(dc));
    SelectGuard selected(source.Get(), picture);
    const Extent area{client.right - client.left, client.bottom - client.top};
    const Extent size{m_pictureSize.cx, m_pictureSize.cy};
    // The cast takes the value as it stands, so the two enumerations must list their places in the
    // same order.
    const auto anchor = static_cast<PictureAnchor>(m_pictureLocation);
    // Tiling gives many placements and a corner gives one, each relative to the client's top-left
    // corner.
    for (const Placement& at : PicturePlacements(anchor, area, size)) {
        ::BitBlt(dc, client.left + at.x, client.top + at.y, size.width, size.height, source.Get(),
                 0, 0, SRCCOPY);
    }
    return TRUE;
}

BOOL CDialogEx::OnEraseBkgnd(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // TRUE tells the system the background is painted.
    if (DrawBackground(dc, client)) return TRUE;
    return static_cast<BOOL>(Default());
}

HBRUSH CDialogEx::OnCtlColorDlg(HDC, HWND) {
    // The same brush then paints the dialog's background wherever the system paints it.
    if (m_backgroundBrush) return m_backgroundBrush.Get();
    return reinterpret_cast<HBRUSH>(Default());
}

void CDialogEx::OnDestroy() {
    // Dropped while the window still exists: an owned picture is deleted here, a borrowed one is
    // only let go.
    m_picture = BorrowedBitmap();
    Default();
}

void CDialogEx::Repaint() {
    // Before the window exists the settings are only stored.
    if (m_hWnd == nullptr) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void CDialogEx::ReplacePicture(Picture picture, BackgroundLocation location) {
    m_picture = std::move(picture);
    m_pictureLocation = location;
    // Cleared first, so a failed GetObjectW leaves a 0x0 size and BitBlt copies nothing.
    m_pictureSize = {};
    const HBITMAP bitmap = PictureHandle();
    BITMAP info{};
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof info, &info) != 0) {
        m_pictureSize = {info.bmWidth, info.bmHeight};
    }
}

HBITMAP CDialogEx::PictureHandle() const {
    // Both alternatives have Get(), so the visit gives the handle whichever is held.
    return std::visit([](const auto& picture) { return picture.Get(); }, m_picture);
}
