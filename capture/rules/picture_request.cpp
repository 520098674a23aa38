/*
 * Sizes, fills and checks the fixed 64-byte picture request header, and builds the shared names of
 * a request's section and event. Both sides build the names from the same process id and nonce
 * through the same base name. The caller sizes its section with PictureSectionBytes; the panel
 * checks the header against the measured section with the same function.
 */
#include "capture/rules/picture_request.h"

std::uint64_t PictureSectionBytes(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0) return 0;
    // Each side alone is checked first, so that the product cannot overflow.
    const std::uint64_t most = (kLargestPictureBytes - kPictureHeaderBytes) / 4;
    const auto w = static_cast<std::uint64_t>(width);
    const auto h = static_cast<std::uint64_t>(height);
    if (w > most || h > most) return 0;
    // Since h is at most most / w, w * h stays within `most`, so the product cannot overflow.
    if (w != 0 && h > most / w) return 0;
    // For example, 100 by 50 gives 64 + 100 * 50 * 4 = 20064 bytes.
    return kPictureHeaderBytes + w * h * 4;
}

PictureRequestHeader NewPictureRequest(std::uint32_t flags, std::uint32_t width,
                                       std::uint32_t height, std::uint32_t deadlineTick) {
    PictureRequestHeader header{};
    header.magic = kPictureRequestMagic;
    header.version = kPictureRequestVersion;
    header.state = kRequestPending;
    header.flags = flags;
    // Without kWantsPixels the capacity stays 0, so the section needs only the header.
    if ((flags & kWantsPixels) != 0) {
        header.capacityWidth = width;
        header.capacityHeight = height;
    }
    header.deadlineTick = deadlineTick;
    return header;
}

bool IsServeable(const PictureRequestHeader& header, std::uint64_t sectionBytes) {
    if (header.magic != kPictureRequestMagic || header.version != kPictureRequestVersion) {
        return false;
    }
    const std::uint64_t needed =
        (header.flags & kWantsPixels) != 0
            ? PictureSectionBytes(header.capacityWidth, header.capacityHeight)
            : kPictureHeaderBytes;
    // A needed size of 0 means the capacity passes the limit, so such a request is refused.
    return needed != 0 && needed <= sectionBytes;
}

std::uint32_t MillisecondsUntil(std::uint32_t deadlineTick, std::uint32_t nowTick) {
    // Unsigned subtraction wraps, so a deadline of 100 against a tick of 0xFFFFFF00 gives 356 ms;
    // a deadline already passed gives 2^31 or more, which is returned as 0.
    const std::uint32_t ahead = deadlineTick - nowTick;
    return ahead < 0x80000000u ? ahead : 0;
}

namespace {

std::wstring BaseName(std::uint32_t processId, std::uint32_t nonce) {
    return L"Local\\TessarinPicture." + std::to_wstring(processId) + L"." + std::to_wstring(nonce);
}

}  // namespace

std::wstring PictureSectionName(std::uint32_t processId, std::uint32_t nonce) {
    return BaseName(processId, nonce);
}

std::wstring PictureAnsweredEventName(std::uint32_t processId, std::uint32_t nonce) {
    return BaseName(processId, nonce) + L".Answered";
}
