// The picture request's layout, sizes, names and time arithmetic, read directly.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "capture/rules/picture_request.h"

namespace {

// The header is exactly 64 bytes with fixed field offsets, so 32-bit and 64-bit processes read the
// same layout from the shared section.
TEST(PictureRequest, HeaderHasOneLayoutForBothBitnesses) {
    EXPECT_EQ(sizeof(PictureRequestHeader), 64u);
    EXPECT_EQ(offsetof(PictureRequestHeader, magic), 0u);
    EXPECT_EQ(offsetof(PictureRequestHeader, state), 8u);
    EXPECT_EQ(offsetof(PictureRequestHeader, capacityWidth), 16u);
    EXPECT_EQ(offsetof(PictureRequestHeader, deadlineTick), 24u);
    EXPECT_EQ(offsetof(PictureRequestHeader, answer), 28u);
    EXPECT_EQ(offsetof(PictureRequestHeader, systemError), 40u);
    EXPECT_EQ(offsetof(PictureRequestHeader, state) % 4, 0u);  // interlocked access
}

// The size is a 64-byte header plus 4 bytes per pixel, or 0 to refuse: for a negative side, a
// product that wraps, or a total above 512 MiB. For example, 16384 x 8191 needs 536,805,440 bytes
// and fits, but 16384 x 8192 is 64 bytes over the limit.
TEST(PictureRequest, SectionSizeHasRoomForEveryPixelAndRefusesOverflow) {
    struct Case {
        std::int64_t width;
        std::int64_t height;
        std::uint64_t bytes;
    };
    const Case cases[] = {
        {0, 0, 64},
        {1, 1, 68},
        {1920, 1080, 64 + 1920ull * 1080 * 4},
        {3840, 2160, 64 + 3840ull * 2160 * 4},
        {16384, 8191, 64 + 16384ull * 8191 * 4},
        {16384, 8192, 0},  // one byte header too many for the largest section
        {-1, 10, 0},
        {10, -1, 0},
        {0x100000000ll, 0x100000000ll, 0},  // the product would wrap 64 bits
        {1, (512ll * 1024 * 1024 - 64) / 4, 512ull * 1024 * 1024},
        {1, (512ll * 1024 * 1024 - 64) / 4 + 1, 0},
        {0x7fffffffffffffffll, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureSectionBytes(c.width, c.height), c.bytes) << c.width << "x" << c.height;
    }
}

// A capacity is recorded only when pixels are wanted. A clipboard-only request gets 0 x 0 whatever
// sizes are passed in.
TEST(PictureRequest, NewRequestIsPendingAndKeepsACapacityOnlyForPixels) {
    const PictureRequestHeader pixels =
        NewPictureRequest(kWantsPixels | kWantsCursor, 200, 150, 77);
    EXPECT_EQ(pixels.magic, kPictureRequestMagic);
    EXPECT_EQ(pixels.version, kPictureRequestVersion);
    EXPECT_EQ(pixels.state, kRequestPending);
    EXPECT_EQ(pixels.flags, kWantsPixels | kWantsCursor);
    EXPECT_EQ(pixels.capacityWidth, 200u);
    EXPECT_EQ(pixels.capacityHeight, 150u);
    EXPECT_EQ(pixels.deadlineTick, 77u);
    const PictureRequestHeader clipboard = NewPictureRequest(kWantsClipboard, 200, 150, 0);
    EXPECT_EQ(clipboard.capacityWidth, 0u);
    EXPECT_EQ(clipboard.capacityHeight, 0u);
}

TEST(PictureRequest, ServesOnlyAKnownHeaderWithRoomForWhatItAsks) {
    const PictureRequestHeader good = NewPictureRequest(kWantsPixels, 10, 10, 0);
    PictureRequestHeader badMagic = good;
    badMagic.magic ^= 1;
    PictureRequestHeader newerVersion = good;
    newerVersion.version = kPictureRequestVersion + 1;
    PictureRequestHeader huge = good;
    huge.capacityWidth = 0xFFFFFFFFu;
    huge.capacityHeight = 0xFFFFFFFFu;
    const PictureRequestHeader clipboardOnly = NewPictureRequest(kWantsClipboard, 0, 0, 0);
    struct Case {
        const PictureRequestHeader* header;
        std::uint64_t sectionBytes;
        bool serveable;
    };
    // A good 10 x 10 request needs 64 + 10*10*4 = 464 bytes, so 463 is refused. A clipboard-only
    // request needs just the 64-byte header. A huge capacity is refused even against the largest
    // possible section size.
    const Case cases[] = {
        {&good, 464, true},         {&good, 4096, true},          {&good, 463, false},
        {&badMagic, 4096, false},   {&newerVersion, 4096, false}, {&huge, ~0ull, false},
        {&clipboardOnly, 64, true}, {&clipboardOnly, 63, false},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(IsServeable(*cases[i].header, cases[i].sectionBytes), cases[i].serveable) << i;
    }
}

TEST(PictureRequest, TimeLeftSurvivesTheTickCountsWrap) {
    struct Case {
        std::uint32_t deadline;
        std::uint32_t now;
        std::uint32_t left;
    };
    // The time left is deadline minus now in wrapping 32-bit arithmetic. From 0xFFFFFFFB to 5 that
    // gives 10. A deadline already passed gives 0, so 5 against a deadline of 0xFFFFFFFB counts as
    // past, not as almost 2^32 ms ahead.
    const Case cases[] = {
        {1000, 400, 600},     {1000, 1000, 0},     {1000, 1001, 0},
        {5, 0xFFFFFFFBu, 10}, {0xFFFFFFFBu, 5, 0}, {0x7FFFFFFFu, 0, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MillisecondsUntil(c.deadline, c.now), c.left) << c.deadline << " " << c.now;
    }
}

TEST(PictureRequest, NamesAreSessionLocalAndApartForSectionAndEvent) {
    // The names use the "Local\" session namespace, and the two numbers are separated by dots.
    // Without the dot, the pairs 12, 345 and 123, 45 would produce the same name. The event's name
    // is the section's name with ".Answered" added.
    EXPECT_EQ(PictureSectionName(1234, 56), L"Local\\TessarinPicture.1234.56");
    EXPECT_EQ(PictureAnsweredEventName(1234, 56), L"Local\\TessarinPicture.1234.56.Answered");
    EXPECT_EQ(PictureSectionName(4294967295u, 4294967295u),
              L"Local\\TessarinPicture.4294967295.4294967295");
    EXPECT_NE(PictureSectionName(12, 345), PictureSectionName(123, 45));
}

}  // namespace
