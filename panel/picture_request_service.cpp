#include "panel/picture_request_service.h"

#include <algorithm>
#include <utility>

#include "capture/pointer_drawing.h"
#include "capture/picture_pixels.h"
#include "capture/picture_section.h"
#include "capture/screen_grab.h"
#include "framework/box_slot.h"
#include "panel/clipboard_handover.h"
#include "panel/hidden_grab.h"
#include "panel/messages.h"
#include "panel/queued_grabs.h"

namespace {

struct Answer {
    PictureAnswer code = kAnswerPicture;
    int width = 0;
    int height = 0;
};

// Written once the panel is done with the request, whichever state it took
// it to; a withdrawn request stays withdrawn and unanswered.
void Give(const PictureSection& request, const Answer& answer) {
    PictureRequestHeader& header = request.Header();
    header.answer = answer.code;
    header.width = static_cast<std::uint32_t>(answer.width);
    header.height = static_cast<std::uint32_t>(answer.height);
    if (request.Move(kRequestDelivering, kRequestAnswered) ||
        request.Move(kRequestTaken, kRequestAnswered)) {
        ::SetEvent(request.AnsweredEvent());
    }
}

PictureAnswer AnswerFor(ClipboardHandover handover) {
    switch (handover) {
        case ClipboardHandover::kHanded:
            return kAnswerPicture;
        case ClipboardHandover::kBusy:
            return kAnswerClipboardBusy;
        case ClipboardHandover::kFailed:
            break;
    }
    return kAnswerClipboardFailed;
}

// Left before the caller's deadline for the answer to reach it: a caller
// whose clipboard stays busy learns so (8) rather than running out (6).
constexpr DWORD kAnswerMarginMs = 300;

// The caller's own waits end at its deadline, so the clipboard is not tried
// for it beyond then.
DWORD PatienceFor(const PictureRequestHeader& header) {
    const DWORD left = MillisecondsUntil(header.deadlineTick, ::GetTickCount());
    return std::min<DWORD>(kClipboardPatienceMs,
                           left > kAnswerMarginMs ? left - kAnswerMarginMs : 0);
}

}  // namespace

void ServePictureRequest(HWND frame, HWND panel, std::uint32_t processId, std::uint32_t nonce) {
    const PictureSection request = PictureSection::Open(processId, nonce);
    if (!request || !request.Move(kRequestPending, kRequestTaken)) return;
    // Read once: the caller's process could change its section meanwhile.
    const PictureRequestHeader header = request.Header();
    const std::uint32_t flags = header.flags;
    if (!IsServeable(header, request.Bytes())) return Give(request, {kAnswerBadRequest, 0, 0});
    if (HasNoInside(frame)) return Give(request, {kAnswerNoInside, 0, 0});
    const RECT area = ClientAreaOnScreen(frame);
    const Answer grabbedSize{kAnswerPicture, area.right - area.left, area.bottom - area.top};
    if ((flags & kWantsPixels) != 0 &&
        (static_cast<std::uint32_t>(grabbedSize.width) != header.capacityWidth ||
         static_cast<std::uint32_t>(grabbedSize.height) != header.capacityHeight)) {
        return Give(request, {kAnswerSizeChanged, grabbedSize.width, grabbedSize.height});
    }
    // A picture with the pointer is this caller's alone.
    const bool servesQueued = (flags & kWantsCursor) == 0 && TakeQueuedGrabsOff(panel);
    const bool requestWantsClipboard = (flags & kWantsClipboard) != 0;

    Answer answer = grabbedSize;
    ClipboardHandover handover = ClipboardHandover::kHanded;
    CBitmap grabbed;
    const bool made = GrabWithWindowsHidden(frame, grabbed, [&] {
        if ((flags & kWantsCursor) != 0)
            DrawPointerInto(grabbed.GetSafeHandle(), POINT{area.left, area.top});
        if ((flags & kWantsPixels) != 0 && !CopyPixelsOut(grabbed.GetSafeHandle(), request.Pixels(),
                                                          answer.width, answer.height)) {
            answer.code = kAnswerGrabFailed;
        }
        // Claimed (taken to delivering) only once the picture can go where
        // it was asked to: until then, a caller whose time ran out may
        // withdraw, and nothing is then written for it.
        const bool requestClipboard = requestWantsClipboard && answer.code == kAnswerPicture;
        auto claim = [&] {
            return answer.code == kAnswerPicture && request.Move(kRequestTaken, kRequestDelivering);
        };
        if (!requestClipboard) claim();
        if (!requestClipboard && !servesQueued) return;
        handover = HandToClipboard(panel, std::move(grabbed),
                                   servesQueued ? kClipboardPatienceMs : PatienceFor(header),
                                   [&] { return (requestClipboard && claim()) || servesQueued; });
        if (requestClipboard) answer.code = AnswerFor(handover);
    });
    if (!made) answer.code = kAnswerGrabFailed;
    Give(request, answer);
    if (!servesQueued) return;
    if (!made) {
        TellUnlessABoxIsOpen(kGrabFailedMessage);
    } else {
        TellIfNotHanded(handover);
    }
}
