#include "grab/frame_mover.h"

#include "capture/screen_grab.h"
#include "framework/system_error.h"
#include "grab/rules/frame_fit.h"

namespace {

using FrameMove = StepResult;

// How long the frame's thread may take to answer: the time left, and at
// least a moment, so that a deadline just reached still asks once.
UINT AnswerTimeout(const Deadline& deadline) {
    return deadline.Left() > 0 ? deadline.Left() : 1;
}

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
bool AnswersAsSizeable(HWND frame, const ScreenRect& window, const Deadline& deadline,
                       bool& answered) {
    const int x = window.right - 1;
    const int y = window.bottom - 1;
    DWORD_PTR hit = HTNOWHERE;
    answered = ::SendMessageTimeoutW(
                   frame, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
                   SMTO_ABORTIFHUNG | SMTO_BLOCK, AnswerTimeout(deadline), &hit) != 0;
    return answered && hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// A frame put where no monitor shows it would grab black and lie out of the
// user's reach.
bool MeetsAMonitor(const GrabRect& rect) {
    const RECT area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    return ::MonitorFromRect(&area, MONITOR_DEFAULTTONULL) != nullptr;
}

// Asks the frame's thread to move it without waiting for that thread, then
// waits for the move to be done within the deadline: a message sent after
// the move is handled after it. False when the thread did not get there in
// time (the error is then a timeout).
bool PlaceWindow(HWND frame, const ScreenRect& edges, bool resize, const Deadline& deadline) {
    if (!::SetWindowPos(frame, nullptr, edges.left, edges.top, edges.right - edges.left,
                        edges.bottom - edges.top,
                        SWP_ASYNCWINDOWPOS | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                            (resize ? 0u : static_cast<UINT>(SWP_NOSIZE)))) {
        return false;
    }
    DWORD_PTR ignored = 0;
    if (::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                              AnswerTimeout(deadline), &ignored) == 0) {
        ::SetLastError(ERROR_TIMEOUT);
        return false;
    }
    return true;
}

FrameMove Refused(const GrabRect& wanted, const std::wstring& reason) {
    return {kRectRefused,
            L"the frame cannot take the rectangle " + RectText(wanted) + L": " + reason};
}

FrameMove NotDelivered(const std::wstring& reason) {
    return {kNotDelivered, reason};
}

FrameMove NotAnswered(const Deadline& deadline) {
    return deadline.Passed()
               ? FrameMove{kWaitRanOut, L"the frame did not answer within the timeout"}
               : NotDelivered(L"the frame did not answer");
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
FrameMove MeasureFrame(HWND frame, FrameMeasure& measure, const Deadline& deadline) {
    measure.window = WindowEdges(frame);
    measure.client = ClientEdges(frame);
    measure.leastWidth = ::GetSystemMetrics(SM_CXMINTRACK);
    measure.leastHeight = ::GetSystemMetrics(SM_CYMINTRACK);
    measure.greatestWidth = ::GetSystemMetrics(SM_CXMAXTRACK);
    measure.greatestHeight = ::GetSystemMetrics(SM_CYMAXTRACK);
    bool answered = false;
    measure.sizeable = AnswersAsSizeable(frame, measure.window, deadline, answered);
    if (answered) return {};
    return NotAnswered(deadline);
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
FrameMove Place(HWND frame, const FramePlan& plan, const ScreenRect& before, const GrabRect& wanted,
                const Deadline& deadline) {
    if (!PlaceWindow(frame, plan.window, plan.resizes, deadline)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_TIMEOUT) return NotAnswered(deadline);
        return NotDelivered(L"could not move the frame: " +
                            SystemErrorTextOrCode(HRESULT_FROM_WIN32(error)));
    }
    const ScreenRect wantedClient{wanted.x, wanted.y, wanted.x + wanted.width,
                                  wanted.y + wanted.height};
    const ScreenRect reached = ClientEdges(frame);
    if (SameEdges(reached, wantedClient)) return {};
    PlaceWindow(frame, before, true, deadline);
    return Refused(wanted, L"it took " +
                               RectText({reached.left, reached.top, reached.right - reached.left,
                                         reached.bottom - reached.top}) +
                               L" instead and was put back");
}

}  // namespace

StepResult MoveFrameClientTo(HWND panel, const GrabRect& wanted, const Deadline& deadline) {
    HWND frame = ::GetWindow(panel, GW_OWNER);
    FrameMove move = CheckPlaceable(frame, wanted);
    if (!move.GoesOn()) return move;
    FrameMeasure measure;
    move = MeasureFrame(frame, measure, deadline);
    if (!move.GoesOn()) return move;
    const FramePlan plan = PlanFrame(measure, wanted);
    move = CheckFit(plan, measure, wanted);
    if (!move.GoesOn()) return move;
    return Place(frame, plan, measure.window, wanted, deadline);
}

SIZE FrameClientSize(HWND panel) {
    const RECT client = ClientAreaOnScreen(::GetWindow(panel, GW_OWNER));
    return {client.right - client.left, client.bottom - client.top};
}
