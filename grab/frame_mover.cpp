#include "grab/frame_mover.h"

#include "capture/screen_grab.h"
#include "framework/system_error.h"
#include "grab/rules/frame_fit.h"

namespace {

// How long a frame that does not answer is waited for.
constexpr UINT kAnswerTimeoutMs = 2000;

ScreenRect WindowEdges(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// Measured as the grab measures it.
ScreenRect ClientEdges(HWND window) {
    const RECT r = ClientAreaOnScreen(window);
    return {r.left, r.top, r.right, r.bottom};
}

bool SameEdges(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The frame refuses resizing while it holds an image by answering HTBORDER
// where its sizing border is; its bottom-right corner pixel always lies on
// that border. False also when it does not answer.
bool AnswersAsSizeable(HWND frame, const ScreenRect& window, bool& answered) {
    const int x = window.right - 1;
    const int y = window.bottom - 1;
    DWORD_PTR hit = HTNOWHERE;
    answered = ::SendMessageTimeoutW(frame, WM_NCHITTEST, 0,
                                     MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
                                     SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerTimeoutMs, &hit) != 0;
    return answered && hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// A frame put where no monitor shows it would grab black and lie out of the
// user's reach.
bool MeetsAMonitor(const GrabRect& rect) {
    const RECT area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    return ::MonitorFromRect(&area, MONITOR_DEFAULTTONULL) != nullptr;
}

bool PlaceWindow(HWND frame, const ScreenRect& edges, bool resize) {
    return ::SetWindowPos(frame, nullptr, edges.left, edges.top, edges.right - edges.left,
                          edges.bottom - edges.top,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                              (resize ? 0u : static_cast<UINT>(SWP_NOSIZE))) != FALSE;
}

FrameMove Refused(const GrabRect& wanted, const std::wstring& reason) {
    return {kRectRefused,
            L"the frame cannot take the rectangle " + RectText(wanted) + L": " + reason};
}

FrameMove NotDelivered(const std::wstring& reason) {
    return {kNotDelivered, reason};
}

// Why the frame cannot be moved to the rectangle at all, whatever its size:
// it is gone, minimised, or the rectangle is off every monitor.
FrameMove CheckPlaceable(HWND frame, const GrabRect& wanted) {
    if (frame == nullptr) return NotDelivered(L"the operation panel has no frame any more");
    if (::IsIconic(frame)) return Refused(wanted, L"it is minimised");
    if (!MeetsAMonitor(wanted)) return Refused(wanted, L"it lies on no monitor");
    return {};
}

// The frame as it is now, from outside; kNotDelivered when it did not answer.
FrameMove MeasureFrame(HWND frame, FrameMeasure& measure) {
    measure.window = WindowEdges(frame);
    measure.client = ClientEdges(frame);
    measure.leastWidth = ::GetSystemMetrics(SM_CXMINTRACK);
    measure.leastHeight = ::GetSystemMetrics(SM_CYMINTRACK);
    measure.greatestWidth = ::GetSystemMetrics(SM_CXMAXTRACK);
    measure.greatestHeight = ::GetSystemMetrics(SM_CYMAXTRACK);
    bool answered = false;
    measure.sizeable = AnswersAsSizeable(frame, measure.window, answered);
    if (answered) return {};
    return NotDelivered(L"the frame did not answer within " +
                        std::to_wstring(kAnswerTimeoutMs / 1000) + L" s");
}

// The refusal of a plan that does not fit, in the user's words.
FrameMove CheckFit(const FramePlan& plan, const FrameMeasure& measure, const GrabRect& wanted) {
    switch (plan.fit) {
        case FrameFit::kFits:
            break;
        case FrameFit::kBelowLeast:
            return Refused(wanted, L"its window would be smaller than its least size, " +
                                       SizeText(measure.leastWidth, measure.leastHeight));
        case FrameFit::kAboveGreatest:
            return Refused(wanted, L"its window would be larger than its greatest size, " +
                                       SizeText(measure.greatestWidth, measure.greatestHeight));
        case FrameFit::kSizeLocked:
            return Refused(wanted,
                           L"it holds a captured image and cannot be resized (Clear it first)");
    }
    return {};
}

// Moves the frame by the plan, and back to where it was (`before`) when its
// client area did not end up on the rectangle.
FrameMove Place(HWND frame, const FramePlan& plan, const ScreenRect& before,
                const GrabRect& wanted) {
    if (!PlaceWindow(frame, plan.window, plan.resizes)) {
        const DWORD error = ::GetLastError();
        return NotDelivered(L"could not move the frame: " +
                            SystemErrorTextOrCode(HRESULT_FROM_WIN32(error)));
    }
    const ScreenRect wantedClient{wanted.x, wanted.y, wanted.x + wanted.width,
                                  wanted.y + wanted.height};
    const ScreenRect reached = ClientEdges(frame);
    if (SameEdges(reached, wantedClient)) return {};
    PlaceWindow(frame, before, true);
    return Refused(wanted, L"it took " +
                               RectText({reached.left, reached.top, reached.right - reached.left,
                                         reached.bottom - reached.top}) +
                               L" instead and was put back");
}

}  // namespace

FrameMove MoveFrameClientTo(HWND panel, const GrabRect& wanted) {
    HWND frame = ::GetWindow(panel, GW_OWNER);
    FrameMove move = CheckPlaceable(frame, wanted);
    if (move.status != kStepDone) return move;
    FrameMeasure measure;
    move = MeasureFrame(frame, measure);
    if (move.status != kStepDone) return move;
    const FramePlan plan = PlanFrame(measure, wanted);
    move = CheckFit(plan, measure, wanted);
    if (move.status != kStepDone) return move;
    return Place(frame, plan, measure.window, wanted);
}

SIZE FrameClientSize(HWND panel) {
    const RECT client = ClientAreaOnScreen(::GetWindow(panel, GW_OWNER));
    return {client.right - client.left, client.bottom - client.top};
}
