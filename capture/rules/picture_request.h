// The layout and rules of a picture request between tessarin-grab and the
// panel: a memory section that the caller creates, named after its process
// and a number of its own, holding a header and room for the picture, and an
// event of the same base name that the panel sets once it has answered.
// Both bitnesses map the same section, so the header has fixed-width fields
// only. No Windows headers here.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint32_t kPictureRequestMagic = 0x51525054;  // "TPRQ"
inline constexpr std::uint32_t kPictureRequestVersion = 1;

// The request's state; changed only by an interlocked compare-exchange, from
// kPending to kTaken by the panel, from kTaken to kDelivering (it then
// writes the picture where it goes) and on to kAnswered, or from kPending or
// kTaken to kWithdrawn by a caller whose time ran out.
enum PictureRequestState : std::int32_t {
    kRequestPending = 1,
    kRequestTaken = 2,
    kRequestDelivering = 3,
    kRequestAnswered = 4,
    kRequestWithdrawn = 5,
};

// What the caller asks for, as bits of the header's flags.
enum PictureRequestFlag : std::uint32_t {
    kWantsPixels = 1,     // the picture's pixels into the section
    kWantsClipboard = 2,  // the picture on the clipboard too
    kWantsCursor = 4,     // the mouse pointer drawn into the picture
};

// The panel's answer.
enum PictureAnswer : std::uint32_t {
    kAnswerPicture = 0,          // grabbed, and delivered where asked
    kAnswerNoInside = 1,         // the frame's client area has no width or height
    kAnswerGrabFailed = 2,       // the screen could not be copied (system error given)
    kAnswerSizeChanged = 3,      // the frame's size is not the one the section was made for
    kAnswerClipboardBusy = 4,    // another program held the clipboard open
    kAnswerClipboardFailed = 5,  // the clipboard refused the picture
    kAnswerBadRequest = 6,       // the section does not hold what its header says
};

struct PictureRequestHeader {
    std::uint32_t magic;
    std::uint32_t version;
    std::int32_t state;            // PictureRequestState
    std::uint32_t flags;           // PictureRequestFlag bits
    std::uint32_t capacityWidth;   // with kWantsPixels: the picture's expected size,
    std::uint32_t capacityHeight;  // which the section has room for
    // The system's tick count (shared by every process) when the caller
    // stops waiting: the panel's own waits for it end there.
    std::uint32_t deadlineTick;
    std::uint32_t answer;  // PictureAnswer, once kAnswered
    std::uint32_t width;   // the picture's size, once kAnswered
    std::uint32_t height;
    std::uint32_t systemError;  // the system's error code behind a failed answer, or 0
    std::uint32_t reserved[5];
};
static_assert(sizeof(PictureRequestHeader) == 64, "both bitnesses share this layout");

// The pixels follow the header: width*height 32-bit pixels, top row first,
// each blue, green, red and an unused byte.
inline constexpr std::uint64_t kPictureHeaderBytes = sizeof(PictureRequestHeader);
// Larger sections are refused: a 32-bit process could not map them.
inline constexpr std::uint64_t kLargestPictureBytes = 512ull * 1024 * 1024;

// The section's whole size for a picture of the size (0x0 for one that asks
// for no pixels); 0 when the size is negative or the section would pass
// kLargestPictureBytes.
std::uint64_t PictureSectionBytes(std::int64_t width, std::int64_t height);

// The header a caller writes before posting the request.
PictureRequestHeader NewPictureRequest(std::uint32_t flags, std::uint32_t width,
                                       std::uint32_t height, std::uint32_t deadlineTick);

// Whether the panel may serve a header found in a section of `sectionBytes`:
// the magic and version known, and room for the pixels it asks for (whose
// request it is, its state tells).
bool IsServeable(const PictureRequestHeader& header, std::uint64_t sectionBytes);

// The milliseconds from `nowTick` to `deadlineTick`, 0 when passed; both from
// the same wrapping 32-bit tick count, and deadlines lie less than 2^31 ms ahead.
std::uint32_t MillisecondsUntil(std::uint32_t deadlineTick, std::uint32_t nowTick);

// The names of one request's section and event: "Local\TessarinPicture.<pid>.<nonce>"
// and the same with ".Answered" (a section and an event cannot share a name).
std::wstring PictureSectionName(std::uint32_t processId, std::uint32_t nonce);
std::wstring PictureAnsweredEventName(std::uint32_t processId, std::uint32_t nonce);
