// The GIF writer's parts: LZW, the delays, the changed area, and whole files
// read back by the tests' own decoder (tests/support/gif_decoder.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "framework/rules/gif/gif_delay.h"
#include "framework/rules/gif/gif_frame_difference.h"
#include "framework/rules/gif/gif_lzw.h"
#include "framework/rules/gif/gif_writer.h"
#include "tests/support/gif_decoder.h"

namespace {

// AppendLzwImageData appends to out, which starts empty here, so the result is the image data
// alone: the code size byte, the sub-blocks, then a zero byte.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& indices, int codeSize) {
    std::vector<std::uint8_t> out;
    AppendLzwImageData(indices.data(), indices.size(), codeSize, out);
    return out;
}

// The data after the code size byte, sub-blocks joined.
bool RoundTrips(const std::vector<std::uint8_t>& indices, int codeSize) {
    const std::vector<std::uint8_t> out = Compress(indices, codeSize);
    // A wrong code size byte or a missing final zero-length block fails here, before any decoding.
    if (out.empty() || out[0] != codeSize || out.back() != 0) return false;
    gif_decoder_detail::Reader reader(out.data() + 1, out.size() - 1);
    const std::vector<std::uint8_t> data = reader.Blocks();
    std::vector<std::uint8_t> decoded;
    // Decompress is told how many indices to expect, and the case passes only if decoding succeeds
    // and gives back exactly the input.
    return gif_decoder_detail::Decompress(data, codeSize, indices.size(), decoded) &&
           decoded == indices;
}

// The code size is the fewest bits that can number the palette, but never under 2: 5 colours need
// 3 bits, 129 need 8, and 0, 1, 2 or 4 colours all give 2.
TEST(GifLzw, MinimumCodeSizeFitsThePalette) {
    const struct {
        std::size_t palette;
        int bits;
    } cases[] = {{0, 2},  {1, 2},  {2, 2},  {4, 2},  {5, 3},   {8, 3},  {9, 4},
                 {16, 4}, {17, 5}, {64, 6}, {65, 7}, {129, 8}, {256, 8}};
    for (const auto& c : cases) EXPECT_EQ(GifMinimumCodeSize(c.palette), c.bits) << c.palette;
}

// The rows cover no input, a single index, a repeated index that makes the coder use a code in the
// same step it defines it, one long run, noise at each code size from 2 to 8 bits, and long
// stripes. The noise rows are long enough to pass the 4096 codes a GIF table holds.
TEST(GifLzw, RoundTripsEveryShapeOfInput) {
    // A fixed seed gives the same noise on every run, so a failing row can be repeated.
    std::mt19937 random(7);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> indices;
        int codeSize;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, 2});
    cases.push_back({"one", {3}, 2});
    cases.push_back({"KwKwK", {1, 1, 1, 1, 1, 1, 1}, 2});
    cases.push_back({"one run", std::vector<std::uint8_t>(100000, 5), 3});
    for (int bits = 2; bits <= 8; ++bits) {
        std::vector<std::uint8_t> noise(70000);
        for (auto& index : noise) index = static_cast<std::uint8_t>(random() % (1u << bits));
        cases.push_back({"noise", noise, bits});
    }
    std::vector<std::uint8_t> stripes(300000);
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        // Runs of 7 equal indices whose values also shift by one every 640 positions, wrapping at
        // 200, so the same sequences recur.
        stripes[i] = static_cast<std::uint8_t>((i / 7 + i / 640) % 200);
    }
    cases.push_back({"stripes", stripes, 8});
    for (const Case& c : cases) EXPECT_TRUE(RoundTrips(c.indices, c.codeSize)) << c.name;
}

// 921600 equal pixels must fit in under 4000 bytes, more than 230 pixels a byte.
TEST(GifLzw, CompressesRepetition) {
    const std::vector<std::uint8_t> out = Compress(std::vector<std::uint8_t>(1280 * 720, 1), 2);
    EXPECT_LT(out.size(), 4000u);
}

// Each delay is the end time, rounded to hundredths, less what was already written, so rounding
// never piles up. In thirds, 6.6667 rounds to 7, and 7 less 3 gives 4. A delay under 2 is raised
// to 2 and later frames give it back: 1 ms and 2 ms become 2 and 2, and the last frame gets 10
// less 4 = 6.
TEST(GifDelay, CarriesTheRoundingSoTheTotalStaysTrue) {
    const struct {
        const char* name;
        std::vector<std::uint64_t> ends;  // microseconds
        std::vector<std::uint64_t> delays;
    } cases[] = {
        {"tenths", {100000, 200000, 300000}, {10, 10, 10}},
        {"thirds", {33333, 66667, 100000, 133333}, {3, 4, 3, 3}},
        {"jitter", {104000, 196000, 301000}, {10, 10, 10}},
        {"half rounds up", {15000, 45000}, {2, 3}},
        {"shortest", {1000, 2000, 100000}, {2, 2, 6}},
    };
    for (const auto& c : cases) {
        GifDelayClock clock;
        std::vector<std::uint64_t> delays;
        // In half rounds up, 15000 µs is 1.5 hundredths and rounds to 2; 45000 rounds to 5,
        // leaving 3.
        for (std::uint64_t end : c.ends) delays.push_back(clock.DelayUntil(end));
        EXPECT_EQ(delays, c.delays) << c.name;
    }
}

// 36000 frames of about 100 ms make an hour. Written() times 10000 turns hundredths into
// microseconds, and after every frame that total must lie within 5000 µs, half a hundredth, of the
// true end.
TEST(GifDelay, LongRecordingsStayWithinHalfAHundredth) {
    GifDelayClock clock;
    std::mt19937 random(3);
    std::uint64_t end = 0;
    for (int frame = 0; frame < 36000; ++frame) {
        end += 95000 + random() % 10000;  // 10 frames a second with jitter
        clock.DelayUntil(end);
        const std::int64_t error =
            static_cast<std::int64_t>(clock.Written() * 10000) - static_cast<std::int64_t>(end);
        ASSERT_LE(error < 0 ? -error : error, 5000) << frame;
    }
}

// A delay up to 65535 fits the field whole. Past that, 65533 is written now and the rest carries:
// 65536 becomes 65533 and 3, and 200000 becomes 65533 and 134467.
TEST(GifDelay, SplitsWhatTheFieldCannotHold) {
    const struct {
        std::uint64_t delay;
        std::uint32_t now;
        std::uint64_t rest;
    } cases[] = {{0, 0, 0}, {65535, 65535, 0}, {65536, 65533, 3}, {200000, 65533, 134467}};
    for (const auto& c : cases) {
        const DelayPart part = SplitDelay(c.delay);
        EXPECT_EQ(part.now, c.now) << c.delay;
        EXPECT_EQ(part.rest, c.rest) << c.delay;
    }
}

// The area is the left, top, width and height of the smallest rectangle holding every changed
// pixel, and all zeros when none changed. The diagonal row spans x 2 to 5 and y 1 to 4, so 4 by 4.
TEST(GifFrameDifference, FindsTheSmallestChangedRectangle) {
    const int width = 8;
    const int height = 6;
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> changed;
        GifArea area;
    } cases[] = {
        {"none", {}, {0, 0, 0, 0}},
        {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
        {"corners", {{0, 0}, {7, 5}}, {0, 0, 8, 6}},
        {"diagonal", {{5, 1}, {2, 4}}, {2, 1, 4, 4}},
        {"last column", {{7, 0}, {7, 3}}, {7, 0, 1, 4}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> before(width * height, 0x112233);
        std::vector<std::uint32_t> after = before;
        for (auto [x, y] : c.changed) after[y * width + x] = 0x445566;
        // The top byte is no colour.
        after[0] |= 0xFF000000u;
        // Pixel 0 differs only in its top byte, so none must still come out empty, and corners
        // gets no help from it.
        const GifArea area = ChangedArea(before.data(), after.data(), width, height);
        EXPECT_EQ(area.left, c.area.left) << c.name;
        EXPECT_EQ(area.top, c.area.top) << c.name;
        EXPECT_EQ(area.width, c.area.width) << c.name;
        EXPECT_EQ(area.height, c.area.height) << c.name;
    }
}

// Writes everything the writer has ready into `file`.
void Drain(GifWriter& writer, std::vector<std::uint8_t>& file) {
    // Ready() is the writer's buffer of finished bytes; clearing it after the copy keeps the next
    // Drain from copying the same bytes twice.
    file.insert(file.end(), writer.Ready().begin(), writer.Ready().end());
    writer.Ready().clear();
}

// Each run of 5 pixels shares a value. The remainder by colours leaves at most that many values,
// and the mask keeps the top byte zero.
std::vector<std::uint32_t> Picture(int width, int height, std::uint32_t seed, int colours) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = (seed * 2654435761u + static_cast<std::uint32_t>(i / 5) * 40503u) %
                        static_cast<std::uint32_t>(colours) * 0x010305u &
                    0xFFFFFF;
    }
    return pixels;
}

// A picture of at most 256 colours, up to a full 256, must decode pixel for pixel, and a still
// must not loop.
TEST(GifWriter, AStillIsItsPictureExactly) {
    for (int colours : {1, 2, 17, 256}) {
        const std::vector<std::uint32_t> picture = Picture(37, 23, 5, colours);
        GifWriter writer(37, 23, GifWriter::Kind::kStill);
        writer.AddStill(picture.data());
        writer.FinishStill();
        std::vector<std::uint8_t> file;
        Drain(writer, file);
        const DecodedGif gif = DecodeGif(file);
        ASSERT_EQ(gif.error, "") << colours;
        EXPECT_FALSE(gif.loops);
        ASSERT_EQ(gif.frames.size(), 1u);
        EXPECT_EQ(gif.frames[0].pixels, picture) << colours;
    }
}

TEST(GifWriter, AnimationShowsEachDistinctFrameForItsTime) {
    const int width = 64;
    const int height = 40;
    std::vector<std::uint32_t> a = Picture(width, height, 1, 7);
    std::vector<std::uint32_t> b = a;
    for (int y = 10; y < 20; ++y) {
        for (int x = 30; x < 45; ++x) b[y * width + x] = 0xFF0000;
    }
    std::vector<std::uint32_t> c = b;
    c[5] = 0x00FF00;
    c[width * height - 1] = 0x0000FF;
    // Times in microseconds; the repeated frames add their time to the one before.
    const struct {
        const std::vector<std::uint32_t>* frame;
        std::uint64_t at;
    } grabbed[] = {{&a, 50000},  {&a, 150000}, {&b, 250000}, {&b, 350000},
                   {&b, 450000}, {&c, 550000}, {&a, 650000}};
    GifWriter writer(width, height, GifWriter::Kind::kAnimation);
    std::vector<std::uint8_t> file;
    for (const auto& g : grabbed) {
        writer.AddFrame(g.frame->data(), g.at);
        Drain(writer, file);
    }
    writer.FinishAnimation(750000);
    Drain(writer, file);
    // Frames counts every AddFrame, and DistinctFrames only those that differ from the frame
    // before: a, b, c and a again.
    EXPECT_EQ(writer.Frames(), 7u);
    EXPECT_EQ(writer.DistinctFrames(), 4u);

    const DecodedGif gif = DecodeGif(file);
    ASSERT_EQ(gif.error, "");
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(gif.frames.size(), 4u);
    const std::vector<std::uint32_t>* expected[] = {&a, &b, &c, &a};
    // A shown frame lasts from its first grab to the next distinct one. So a runs from 50000 to
    // 250000, 20 hundredths; b to 550000, 30; c to 650000, 10; and the final a to the finish at
    // 750000, 10, making 70 in all.
    const std::uint32_t delays[] = {20, 30, 10, 10};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gif.frames[i].pixels, *expected[i]) << i;
        EXPECT_EQ(gif.frames[i].delay, delays[i]) << i;
    }
    // Only what changed is written.
    EXPECT_EQ(gif.frames[1].left, 30);
    EXPECT_EQ(gif.frames[1].top, 10);
    EXPECT_EQ(gif.frames[1].width, 15);
    EXPECT_EQ(gif.frames[1].height, 10);
    EXPECT_EQ(gif.frames[2].left, 5);
    EXPECT_EQ(gif.frames[2].width, width - 5);
    EXPECT_EQ(gif.frames[2].height, height);
    EXPECT_EQ(gif.TotalDelay(), 70u);
}

// The decoded second frame must still equal after, so every pixel left transparent must show the
// first frame's colour beneath it.
TEST(GifWriter, UnchangedPixelsGoTransparentWhenThatIsSmaller) {
    const int width = 200;
    const int height = 200;
    std::vector<std::uint32_t> before = Picture(width, height, 9, 200);
    std::vector<std::uint32_t> after = before;
    // Two far corners change: the rectangle is everything, but almost all of
    // it is unchanged noise that transparency turns into one long run.
    after[0] = 0xABCDEF;
    after[width * height - 1] = 0xFEDCBA;
    GifWriter writer(width, height, GifWriter::Kind::kAnimation);
    std::vector<std::uint8_t> file;
    writer.AddFrame(before.data(), 0);
    writer.AddFrame(after.data(), 100000);
    writer.FinishAnimation(200000);
    Drain(writer, file);
    const DecodedGif gif = DecodeGif(file);
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_TRUE(gif.frames[1].transparency);
    EXPECT_EQ(gif.frames[1].pixels, after);
}

// Red follows x, green y and blue their sum, giving 8192 distinct colours, so the writer has to
// reduce them. The mean error per channel, out of 255, must stay under 6.
TEST(GifWriter, ManyColoursAreQuantisedCloseToThePicture) {
    const int width = 128;
    const int height = 64;
    std::vector<std::uint32_t> smooth(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            smooth[y * width + x] = static_cast<std::uint32_t>(x * 2) << 16 |
                                    static_cast<std::uint32_t>(y * 4) << 8 |
                                    static_cast<std::uint32_t>((x + y) & 0xFF);
        }
    }
    GifWriter writer(width, height, GifWriter::Kind::kAnimation);
    std::vector<std::uint8_t> file;
    writer.AddFrame(smooth.data(), 0);
    writer.FinishAnimation(100000);
    Drain(writer, file);
    const DecodedGif gif = DecodeGif(file);
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), 1u);
    double error = 0;
    for (std::size_t i = 0; i < smooth.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>(smooth[i] >> shift & 0xFF) -
                          static_cast<int>(gif.frames[0].pixels[i] >> shift & 0xFF);
            error += d < 0 ? -d : d;
        }
    }
    EXPECT_LT(error / (smooth.size() * 3), 6.0);
}

// 1500000000 µs is 150000 hundredths, more than the 16-bit field holds. The frames written must
// add up to it exactly, each showing the same picture and none shorter than kShortestGifDelay.
TEST(GifWriter, AStillScreenForLongerThanTheFieldHoldsKeepsItsTime) {
    const std::vector<std::uint32_t> picture = Picture(4, 4, 2, 3);
    GifWriter writer(4, 4, GifWriter::Kind::kAnimation);
    std::vector<std::uint8_t> file;
    writer.AddFrame(picture.data(), 0);
    writer.AddFrame(picture.data(), 900000000);
    writer.FinishAnimation(1500000000);  // 25 minutes
    Drain(writer, file);
    const DecodedGif gif = DecodeGif(file);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.TotalDelay(), 150000u);
    for (const DecodedGifFrame& frame : gif.frames) {
        EXPECT_EQ(frame.pixels, picture);
        EXPECT_GE(frame.delay, kShortestGifDelay);
    }
}

}  // namespace
