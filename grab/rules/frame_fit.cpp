/*
 * Turns a wanted client rectangle into the window rectangle that gives it, keeping the frame's
 * present border widths, and checks that window against the frame's limits.
 */
#include "grab/rules/frame_fit.h"

FramePlan PlanFrame(const FrameMeasure& frame, const GrabRect& wanted) {
    FramePlan plan;
    // 64 bits: wanted sizes and the frame's borders add up beyond int only
    // for absurd figures, which must still be refused rather than wrap.
    const long long left =
        static_cast<long long>(wanted.x) - (frame.client.left - frame.window.left);
    const long long top = static_cast<long long>(wanted.y) - (frame.client.top - frame.window.top);
    const long long right =
        static_cast<long long>(wanted.x) + wanted.width + (frame.window.right - frame.client.right);
    const long long bottom = static_cast<long long>(wanted.y) + wanted.height +
                             (frame.window.bottom - frame.client.bottom);
    // Example: with the client area 8 px in from the window on the left, right and bottom and 31
    // px down from its top, 100,50,800,600 gives the window 92,19 to 908,658. That is 816 by 639,
    // and the least and greatest limits are checked against this window size.
    plan.window = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom)};
    const long long width = right - left;
    const long long height = bottom - top;
    plan.resizes = wanted.width != frame.client.right - frame.client.left ||
                   wanted.height != frame.client.bottom - frame.client.top;
    // A locked frame refuses only a change of size; a move that keeps the size still fits.
    if (plan.resizes && !frame.sizeable) {
        plan.fit = FrameFit::kSizeLocked;
    } else if (width < frame.leastWidth || height < frame.leastHeight) {
        plan.fit = FrameFit::kBelowLeast;
    } else if (width > frame.greatestWidth || height > frame.greatestHeight) {
        plan.fit = FrameFit::kAboveGreatest;
    }
    return plan;
}

std::wstring RectText(const GrabRect& rect) {
    return SizeText(rect.width, rect.height) + L" at " + std::to_wstring(rect.x) + L"," +
           std::to_wstring(rect.y);
}
