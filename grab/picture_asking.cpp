/*
 * Asks the panel for a picture through a shared section. AskOnce sizes and creates the section
 * under a fresh nonce, posts the registered message with this process's id and the nonce, then
 * waits on the section's answered event and on the program's handle. When the deadline passes,
 * this side tries to move the section's state to withdrawn, so a grab made later is written
 * nowhere. OutcomeOf turns the answer header into a StepResult. AskForPicture repeats the whole
 * request while the panel reports that the frame's size changed.
 */
#include "grab/picture_asking.h"

#include "capture/picture_pixels.h"
#include "capture/picture_request_message.h"
#include "capture/picture_section.h"
#include "capture/screen_grab.h"
#include "framework/system_error.h"
#include "grab/rules/grab_options.h"

namespace {

// How long a request the panel has begun to deliver is waited for past the
// deadline: the panel's own waits end at the deadline.
constexpr DWORD kDeliveryGraceMs = 400;

enum class Waited { kAnswered, kRanOut, kProgramEnded };

// A number no other request of this process has had; the tick count apart,
// so that a process that reuses a dead one's id hardly ever meets its name.
std::uint32_t NextNonce() {
    static std::uint32_t counter = 0;
    // Unsigned overflow wraps, which is defined. Two calls within the same tick still differ by
    // the counter.
    return ::GetTickCount() * 2654435761u + ++counter;
}

Waited WaitForAnswer(const PictureSection& request, HANDLE program, DWORD milliseconds) {
    const HANDLE waitFor[2] = {request.AnsweredEvent(), program};
    // With no program handle only the event is waited on, so index 1 cannot come back.
    // WAIT_TIMEOUT and WAIT_FAILED both count as running out.
    switch (::WaitForMultipleObjects(program != nullptr ? 2 : 1, waitFor, FALSE, milliseconds)) {
        case WAIT_OBJECT_0:
            return Waited::kAnswered;
        case WAIT_OBJECT_0 + 1:
            return Waited::kProgramEnded;
        default:
            return Waited::kRanOut;
    }
}

// Waits until the deadline; then withdraws the request unless the panel is
// delivering it already, which is waited for a moment more.
Waited WaitOrWithdraw(const PictureSection& request, HANDLE program, const Deadline& deadline) {
    const Waited waited = WaitForAnswer(request, program, deadline.Left());
    if (waited != Waited::kRanOut) return waited;
    // The state is moved to withdrawn only from pending or taken. When it is in neither, the panel
    // has moved it on, and the request is not withdrawn.
    if (request.Move(kRequestPending, kRequestWithdrawn) ||
        request.Move(kRequestTaken, kRequestWithdrawn)) {
        return Waited::kRanOut;
    }
    // The answer may have been written between the timed-out wait and the moves, and the state
    // shows that without another wait.
    if (request.State() == kRequestAnswered) return Waited::kAnswered;
    // Otherwise the panel is mid-delivery. The short grace wait may still end in kRanOut, which is
    // reported as a timeout.
    return WaitForAnswer(request, program, kDeliveryGraceMs);
}

StepResult ProgramEnded(const PictureAsk& ask) {
    return Failed(kProgramEnded, ask.who + L" ended before it answered");
}

StepResult RanOut(const PictureAsk& ask) {
    return Failed(kWaitRanOut, L"the grab of " + ask.who + L" was not done within " +
                                   SecondsText(ask.timeoutMs) + L" s; nothing is written for it");
}

// The panel's answer as this command's outcome: the one place where answers
// become exit statuses.
StepResult OutcomeOf(const PictureAsk& ask, const PictureRequestHeader& answered) {
    const std::wstring size =
        SizeText(static_cast<int>(answered.width), static_cast<int>(answered.height));
    // kAnswerBadRequest, and any value outside the enum, fall through to the not-understood
    // failure after the switch.
    switch (static_cast<PictureAnswer>(answered.answer)) {
        case kAnswerPicture:
            return {};
        case kAnswerNoInside:
            return Failed(kRectRefused, L"the frame of " + ask.who +
                                            L" has no inside (its client area has no width or "
                                            L"height): there is nothing to grab");
        case kAnswerGrabFailed:
            return Failed(kGrabFailed, ask.who + L" could not grab the screen");
        case kAnswerClipboardBusy:
            return Failed(kClipboardBusy, L"another program holds the clipboard open: " + ask.who +
                                              L" could not put the picture there");
        case kAnswerClipboardFailed:
            return Failed(kGrabFailed, L"the clipboard refused the picture of " + ask.who);
        // A reply with this answer is returned only once the deadline has passed, so it is
        // reported as a timeout showing the latest size.
        case kAnswerSizeChanged:
            return Failed(kWaitRanOut, L"the frame of " + ask.who +
                                           L" kept changing its size (now " + size + L")");
        case kAnswerBadRequest:
            break;
    }
    return Failed(kNotDelivered, ask.who + L" did not understand the request");
}

// One request for a picture of `size`.
PictureReply AskOnce(const PictureAsk& ask, SIZE size, const Deadline& deadline) {
    PictureReply reply;
    // Without kWantsPixels the section is sized for a 0x0 picture. A result of 0 bytes is taken to
    // mean the picture is too large.
    const bool pixels = (ask.flags & kWantsPixels) != 0;
    const std::uint64_t bytes = PictureSectionBytes(pixels ? size.cx : 0, pixels ? size.cy : 0);
    if (bytes == 0) {
        reply.outcome = Failed(kGrabFailed, L"the frame's picture (" + SizeText(size.cx, size.cy) +
                                                L") is too large to hand over");
        return reply;
    }
    const PictureRequestHeader header =
        NewPictureRequest(ask.flags, static_cast<std::uint32_t>(size.cx),
                          static_cast<std::uint32_t>(size.cy), deadline.Tick());
    // The same nonce is passed to Create and posted as lParam, which ties the message to this
    // section.
    const std::uint32_t nonce = NextNonce();
    const PictureSection request = PictureSection::Create(nonce, header, bytes);
    if (!request) {
        reply.outcome =
            Failed(kNotDelivered, L"could not make room for the picture: " +
                                      SystemErrorTextOrCode(HRESULT_FROM_WIN32(request.error())));
        return reply;
    }
    // A zero registered message skips the post, so GetLastError still holds the error left by the
    // registration attempt.
    if (PictureRequestMessage() == 0 ||
        !::PostMessageW(ask.panel, PictureRequestMessage(), ::GetCurrentProcessId(), nonce)) {
        const DWORD error = ::GetLastError();
        reply.outcome =
            Failed(kNotDelivered, L"could not send the grab request to " + ask.who + L": " +
                                      SystemErrorTextOrCode(HRESULT_FROM_WIN32(error)));
        return reply;
    }
    switch (WaitOrWithdraw(request, ask.program, deadline)) {
        case Waited::kProgramEnded:
            reply.outcome = ProgramEnded(ask);
            return reply;
        case Waited::kRanOut:
            reply.outcome = RanOut(ask);
            return reply;
        case Waited::kAnswered:
            break;
    }
    const PictureRequestHeader answered = request.Header();
    reply.outcome = OutcomeOf(ask, answered);
    // This is taken from the answer itself, so AskForPicture can retry even though the outcome is
    // already a failure.
    reply.sizeChanged = answered.answer == kAnswerSizeChanged;
    reply.width = static_cast<int>(answered.width);
    reply.height = static_cast<int>(answered.height);
    // Pixels are copied out only on success and only when asked for. Width and height come from
    // the answer, not from the size requested.
    if (reply.outcome.GoesOn() && pixels) {
        reply.picture = BitmapFromPixels(request.Pixels(), reply.width, reply.height);
        if (!reply.picture.GetSafeHandle()) {
            reply.outcome = Failed(kGrabFailed, L"could not make a bitmap of the picture (" +
                                                    SizeText(reply.width, reply.height) + L")");
        }
    }
    return reply;
}

}  // namespace

PictureReply AskForPicture(const PictureAsk& ask, const Deadline& deadline) {
    for (;;) {
        // The client size is measured afresh each round, so a retry asks for the frame's current
        // size.
        const RECT client = ClientAreaOnScreen(::GetWindow(ask.panel, GW_OWNER));
        PictureReply reply =
            AskOnce(ask, SIZE{client.right - client.left, client.bottom - client.top}, deadline);
        // Any reply other than a size change ends the loop at once. A size change after the
        // deadline returns its timeout failure.
        if (!reply.sizeChanged || deadline.Passed()) return reply;
    }
}
