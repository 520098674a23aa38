// The pure rules behind Save: which encoder a path's extension picks, how the
// dialog's type list is read, how a picture is reduced to 256 colours, and
// which names are the writer's own temporary files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/rules/colour_quantiser.h"
#include "framework/rules/encoder_match.h"
#include "framework/rules/file_filter.h"
#include "framework/rules/temporary_name.h"
#include "tests/save/extension_cases.h"

// Found by argument lookup, so beside the type's own namespace.
bool operator==(const FileTypeEntry& a, const FileTypeEntry& b) {
    // Two entries are equal only when both the label and the pattern match; the EXPECT_EQ on whole
    // vectors of entries in SaveFilterParsing needs this operator.
    return a.label == b.label && a.pattern == b.pattern;
}

// Lets gtest print an entry in a failure message as {label, pattern}, with both strings shown
// readably rather than as the object's raw bytes.
void PrintTo(const FileTypeEntry& entry, std::ostream* out) {
    *out << "{" << ::testing::PrintToString(entry.label) << ", "
         << ::testing::PrintToString(entry.pattern) << "}";
}

namespace {

// Gives each instantiated test the case's own name field, so a failure reads as, say,
// Save/SaveEncoderChoice.Is...Extension/mixed_case; gtest accepts only letters, digits and
// underscores here, which is why every case name in this file keeps to those.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// --- The extension of a path -------------------------------------------------

class SaveExtension : public ::testing::TestWithParam<ExtensionCase> {};

// Each case from kExtensionCases pairs a path with the extension PathExtension must return for it.
TEST_P(SaveExtension, IsTakenFromTheLastDotOfTheFileName) {
    EXPECT_EQ(PathExtension(GetParam().path), GetParam().extension);
}

// The prefix Save groups every instantiation in this file under one name in gtest's output.
INSTANTIATE_TEST_SUITE_P(Save, SaveExtension, ::testing::ValuesIn(kExtensionCases),
                         CaseName<ExtensionCase>);

// --- The encoder an extension picks --------------------------------------------

// The encoders as Windows lists them, in its order.
const std::vector<std::wstring_view> kSystemEncoders = {
    L"*.BMP;*.DIB;*.RLE", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"*.GIF", L"*.TIF;*.TIFF", L"*.PNG",
};

// One encoder search: the encoders' declared pattern lists, a path, and the index of the encoder
// expected to be picked, or nullopt when none should be.
struct EncoderCase {
    const char* name;
    std::vector<std::wstring_view> encoders;
    const wchar_t* path;
    std::optional<std::size_t> chosen;
};

class SaveEncoderChoice : public ::testing::TestWithParam<EncoderCase> {};

// The path goes through PathExtension first, so the search itself only ever sees the extension;
// cases such as dot_only_in_folder and several_dots therefore test both rules together.
TEST_P(SaveEncoderChoice, IsTheFirstEncoderDeclaringThePathsExtension) {
    const EncoderCase& given = GetParam();
    EXPECT_EQ(FindEncoderForExtension(given.encoders, PathExtension(given.path)), given.chosen);
}

// Pieces are separated by semicolons, and empty ones between them are skipped: x.aaa finds index 0
// and x.ccc index 1, past the empty pieces around them.
const std::vector<std::wstring_view> kWithEmptyPieces = {L";;*.AAA;;", L";*.BBB;;*.CCC;"};
// Both index 1 and index 2 declare SHARED; the search stops at the first, so x.shared picks 1.
const std::vector<std::wstring_view> kTwoDeclareOne = {L"*.ONE", L"*.TWO;*.SHARED", L"*.SHARED"};
const std::vector<std::wstring_view> kOddPieces = {L"BMP;*", L"*.tar.gz", L"*.", L""};

// The cases show the match is case-insensitive (shot.PNG and shot.JpEg), reaches any piece in a
// list (dib is the second of three, jfif the last), uses only the text after the last dot, and
// needs the whole extension: jp and pngx match nothing although jpg and png are declared.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveEncoderChoice,
    ::testing::Values(
        EncoderCase{"bmp", kSystemEncoders, L"C:\\a\\shot.bmp", 0},
        EncoderCase{"gif", kSystemEncoders, L"C:\\a\\shot.gif", 2},
        EncoderCase{"jpg", kSystemEncoders, L"C:\\a\\shot.jpg", 1},
        EncoderCase{"png", kSystemEncoders, L"C:\\a\\shot.png", 4},
        EncoderCase{"capitals", kSystemEncoders, L"C:\\a\\shot.PNG", 4},
        EncoderCase{"mixed_case", kSystemEncoders, L"C:\\a\\shot.JpEg", 1},
        EncoderCase{"second_piece", kSystemEncoders, L"C:\\a\\shot.dib", 0},
        EncoderCase{"last_piece", kSystemEncoders, L"C:\\a\\shot.jfif", 1},
        EncoderCase{"several_dots", kSystemEncoders, L"C:\\a\\shot.png.gif", 2},
        EncoderCase{"undeclared", kSystemEncoders, L"C:\\a\\shot.txt", std::nullopt},
        EncoderCase{"no_extension", kSystemEncoders, L"C:\\a\\shot", std::nullopt},
        EncoderCase{"dot_only_in_folder", kSystemEncoders, L"C:\\a.png\\shot", std::nullopt},
        EncoderCase{"bare_dot", kSystemEncoders, L"C:\\a\\shot.", std::nullopt},
        EncoderCase{"prefix_of_declared", kSystemEncoders, L"C:\\a\\shot.jp", std::nullopt},
        EncoderCase{"declared_extended", kSystemEncoders, L"C:\\a\\shot.pngx", std::nullopt},
        EncoderCase{"empty_pieces_skipped", kWithEmptyPieces, L"x.ccc", 1},
        EncoderCase{"empty_pieces_first", kWithEmptyPieces, L"x.aaa", 0},
        EncoderCase{"empty_extension_never", kWithEmptyPieces, L"x", std::nullopt},
        EncoderCase{"first_match_wins", kTwoDeclareOne, L"x.shared", 1},
        EncoderCase{"piece_without_dot", kOddPieces, L"x.bmp", std::nullopt},
        EncoderCase{"piece_last_dot", kOddPieces, L"x.gz", 1},
        EncoderCase{"piece_double_extension", kOddPieces, L"x.tar.gz", 1},
        EncoderCase{"piece_bare_dot", kOddPieces, L"x.", 2},
        EncoderCase{"no_encoders", {}, L"x.png", std::nullopt}),
    CaseName<EncoderCase>);

// --- The dialog's type list -------------------------------------------------------

struct FilterCase {
    // Names the instantiated test.
    const char* name;
    // The dialog's type list as given, with fields separated by bars.
    const wchar_t* filter;
    // The label and pattern pairs expected, in the order they appear.
    std::vector<FileTypeEntry> entries;
};

// Test fixture for the type-list parser.
class SaveFilterParsing : public ::testing::TestWithParam<FilterCase> {};

// Fields are read two at a time as label then pattern; reading stops at a double bar, at an empty
// label, or at a label with no pattern after it, so everything after such a point is dropped.
TEST_P(SaveFilterParsing, GivesLabelAndPatternPairsUpToTheEnd) {
    EXPECT_EQ(ParseFileTypeFilter(GetParam().filter), GetParam().entries);
}

// Trace of label_with_empty_pattern: A and *.a make one entry, then B is followed by an empty
// pattern, so parsing ends there and C with *.c is never reached. In empty_label_ends the very
// first label is empty, so nothing at all is returned.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveFilterParsing,
    ::testing::Values(
        FilterCase{"program_types",
                   L"BMP(*.bmp)|*.bmp|GIF(*.gif)|*.gif|JPG(*.jpg)|*.jpg|PNG(*.png)|*.png||",
                   {{L"BMP(*.bmp)", L"*.bmp"},
                    {L"GIF(*.gif)", L"*.gif"},
                    {L"JPG(*.jpg)", L"*.jpg"},
                    {L"PNG(*.png)", L"*.png"}}},
        FilterCase{"several_patterns", L"Pictures|*.png;*.gif||", {{L"Pictures", L"*.png;*.gif"}}},
        FilterCase{"empty", L"", {}}, FilterCase{"only_bars", L"||", {}},
        FilterCase{"no_end_mark", L"A|*.a|B|*.b", {{L"A", L"*.a"}, {L"B", L"*.b"}}},
        FilterCase{"one_bar_at_end", L"A|*.a|", {{L"A", L"*.a"}}},
        FilterCase{"label_without_pattern", L"A|*.a|B", {{L"A", L"*.a"}}},
        FilterCase{"label_with_empty_pattern", L"A|*.a|B||C|*.c||", {{L"A", L"*.a"}}},
        FilterCase{"empty_label_ends", L"|*.a|B|*.b||", {}},
        FilterCase{"stops_at_end_mark", L"A|*.a||B|*.b||", {{L"A", L"*.a"}}},
        FilterCase{"lone_label", L"A", {}},
        FilterCase{"japanese_label", L"\u753b\u50cf|*.png||", {{L"\u753b\u50cf", L"*.png"}}}),
    CaseName<FilterCase>);

// The classic form ends each label and each pattern with a NUL and ends the whole list with one
// more, as the Windows common file dialog's lpstrFilter expects.
TEST(SaveClassicFilter, EndsEachFieldAndTheListWithANul) {
    using namespace std::string_literals;
    // The s suffix makes a std::wstring of the full length; a plain literal would stop at its
    // first embedded NUL and hide every field after BMP(*.bmp).
    EXPECT_EQ(ClassicFilterText({{L"BMP(*.bmp)", L"*.bmp"}, {L"PNG(*.png)", L"*.png"}}),
              L"BMP(*.bmp)\0*.bmp\0PNG(*.png)\0*.png\0\0"s);
    // An empty list gives an empty string, not a lone pair of NULs.
    EXPECT_EQ(ClassicFilterText({}), L"");
}

// --- Reducing colours ------------------------------------------------------------

// A small deterministic generator, so each run sees the same pictures.
class Random {
public:
    // The seed becomes the state as it is, so zero is an acceptable seed too.
    explicit Random(std::uint32_t seed) : m_state(seed) {}
    // One linear congruential step modulo 2^32, the wraparound coming from unsigned overflow; only
    // the top 24 bits are returned, because the low bits of such a generator repeat with short
    // periods. Every result is therefore below 2^24.
    std::uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }

private:
    // The whole generator state; copying a Random copies its position in the sequence.
    std::uint32_t m_state;
};

// Channel 0 is bits 16 to 23, channel 1 bits 8 to 15, channel 2 bits 0 to 7; for 0x3366CC that
// gives 0x33, 0x66 and 0xCC. The top byte is never read.
int ChannelOf(std::uint32_t colour, int channel) {
    return static_cast<int>((colour >> (16 - 8 * channel)) & 0xFF);
}

// The error of one reduction, over the three channels of all pixels.
struct Difference {
    double meanPerChannel = 0;
    int largest = 0;
};

// Sums the absolute per-channel differences between each pixel and the palette colour its index
// points to, and keeps the largest single difference seen.
Difference Compare(const std::vector<std::uint32_t>& pixels, const IndexedPixels& reduced) {
    Difference difference;
    double total = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Since ChannelOf ignores the top byte, a pixel's unused top byte never counts as error.
        const std::uint32_t shown = reduced.palette[reduced.indices[i]];
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(ChannelOf(pixels[i], c) - ChannelOf(shown, c));
            total += d;
            difference.largest = std::max(difference.largest, d);
        }
    }
    // The mean is per channel per pixel: two pixels with differences totalling 12 give 12 / 6 =
    // 2.0.
    difference.meanPerChannel = total / (3.0 * static_cast<double>(pixels.size()));
    return difference;
}

// Checks the shape of a reduction: one index per pixel, a palette of 1 to kMaxPaletteSize colours,
// every index inside the palette, and no palette colour with a top byte. A failed ASSERT here
// returns only from this helper, so the calling test goes on to its own checks.
void ExpectWellFormed(const std::vector<std::uint32_t>& pixels, const IndexedPixels& reduced) {
    ASSERT_EQ(reduced.indices.size(), pixels.size());
    ASSERT_GE(reduced.palette.size(), 1u);
    ASSERT_LE(reduced.palette.size(), kMaxPaletteSize);
    for (std::uint8_t index : reduced.indices) ASSERT_LT(index, reduced.palette.size());
    // Pixels may carry anything in their top byte; the palette must keep only the three colour
    // bytes.
    for (std::uint32_t colour : reduced.palette) ASSERT_EQ(colour & 0xFF000000u, 0u);
}

// Pictures of at most 256 colours keep every pixel exactly.
struct FewColoursCase {
    // Names the instantiated test.
    const char* name;
    // How many random colours to draw; two draws may be equal, so the picture can hold fewer
    // distinct colours than this.
    int colours;
    // Number of pixels, never fewer than colours, so that every colour appears.
    std::size_t pixels;
};

class SaveFewColours : public ::testing::TestWithParam<FewColoursCase> {};

// A picture that needs no reduction must come back with a palette of exactly its own distinct
// colours and an index for each pixel that shows it unchanged.
TEST_P(SaveFewColours, GetTheirOwnPaletteAndExactIndices) {
    const FewColoursCase& given = GetParam();
    // Seeding with the colour count fixes each case's picture from run to run.
    Random random(static_cast<std::uint32_t>(given.colours));
    std::vector<std::uint32_t> colours;
    // Masking to 0xFFFFFF leaves the top byte empty, so colours compare as the palette will hold
    // them.
    for (int i = 0; i < given.colours; ++i) colours.push_back(random.Next() & 0xFFFFFF);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i < given.pixels; ++i) {
        // Every colour at least once, then at random; the unused top byte varies.
        const std::uint32_t colour =
            i < colours.size() ? colours[i] : colours[random.Next() % colours.size()];
        // Next is below 2^24, so shifting it left by 24 leaves just its low 8 bits as the top
        // byte; a reducer that kept top bytes would produce far more than the distinct colours.
        pixels.push_back(colour | (random.Next() << 24));
    }

    // ReduceColours takes a pointer and a pixel count.
    const IndexedPixels reduced = ReduceColours(pixels.data(), pixels.size());
    ExpectWellFormed(pixels, reduced);
    // Compared as sets, so the palette's order is free; only the distinct colours drawn may
    // appear.
    EXPECT_EQ(std::set<std::uint32_t>(reduced.palette.begin(), reduced.palette.end()),
              std::set<std::uint32_t>(colours.begin(), colours.end()));
    // Equal sizes of palette and set mean no colour occupies two palette entries.
    EXPECT_EQ(reduced.palette.size(),
              std::set<std::uint32_t>(colours.begin(), colours.end()).size())
        << "no colour twice";
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Each pixel, with its top byte dropped, must be shown exactly.
        ASSERT_EQ(reduced.palette[reduced.indices[i]], pixels[i] & 0xFFFFFF) << "pixel " << i;
    }
}

// exactly_256 fills the palette to its limit while still being kept exactly.
INSTANTIATE_TEST_SUITE_P(Save, SaveFewColours,
                         ::testing::Values(FewColoursCase{"one", 1, 1000},
                                           FewColoursCase{"two", 2, 5000},
                                           FewColoursCase{"a_hundred", 100, 20000},
                                           FewColoursCase{"exactly_256", 256, 100000}),
                         CaseName<FewColoursCase>);

// Pictures of more colours get a full palette and a bounded error.
struct ManyColoursCase {
    // Names the instantiated test.
    const char* name;
    // Builds the picture; called once per test.
    std::vector<std::uint32_t> (*make)();
    // Largest mean error allowed per channel, as Compare computes it.
    double meanLimit;  // per channel, over all pixels
    // Largest error allowed in any one channel of any one pixel.
    int largestLimit;  // any channel of any pixel
};

// As the tests' backdrop paints the screen: the whole colour cube, evenly.
std::vector<std::uint32_t> BackdropLike() {
    // 640 by 480 pixels: red steps by 3 along x, green by 5 along y, blue by 7 along x plus y,
    // each modulo 256 and offset; at (0, 0) this gives 0x65256A. Each step is odd, so each channel
    // reaches all 256 values.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < 480; ++y) {
        for (std::uint32_t x = 0; x < 640; ++x) {
            pixels.push_back((((x * 3 + 101) & 0xFF) << 16) | (((y * 5 + 37) & 0xFF) << 8) |
                             (((x + y) * 7 + 106) & 0xFF));
        }
    }
    return pixels;
}

// A photograph-like smooth picture: two gradients and a flat channel.
std::vector<std::uint32_t> Gradient() {
    // 256 by 256 pixels with red x, green y and blue fixed at 0x60: 65536 distinct colours on one
    // square face of the cube.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < 256; ++y) {
        for (std::uint32_t x = 0; x < 256; ++x) pixels.push_back((x << 16) | (y << 8) | 0x60);
    }
    return pixels;
}

// One colour more than fits: a grey ramp of 256 levels and one red pixel.
std::vector<std::uint32_t> GreyRampAndRed() {
    // 256 greys, each repeated 64 times (16384 pixels), plus one red: 257 distinct colours.
    // Keeping the red pixel exact while moving 64 pixels of one grey by 1 in each channel gives a
    // mean of 192 / (3 × 16385), about 0.004, inside the 0.01 limit and within the largest limit
    // of 1.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t i = 0; i < 256 * 64; ++i) pixels.push_back((i % 256) * 0x010101u);
    pixels.push_back(0xFF0000);
    return pixels;
}

// A screenshot-like picture: large flat areas in a few colours, with noise.
std::vector<std::uint32_t> FlatAreasWithNoise() {
    // Fixed seed, so the noise is the same on every run.
    Random random(7);
    const std::uint32_t areas[] = {0xFFFFFF, 0x202020, 0x3366CC, 0xF0F0F0};
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 200000; ++i) {
        // The colour changes every 5000 pixels and cycles through the four areas: pixel 12000
        // falls in block 2 and so is 0x3366CC.
        std::uint32_t colour = areas[(i / 5000) % 4];
        // Roughly one pixel in fifty becomes a random colour; the test and the colour are two
        // separate draws.
        if (random.Next() % 50 == 0) colour = random.Next() & 0xFFFFFF;
        pixels.push_back(colour);
    }
    return pixels;
}

class SaveManyColours : public ::testing::TestWithParam<ManyColoursCase> {};

// A picture with more colours than fit must still come out well formed, with both its mean and its
// worst error under the case's limits.
TEST_P(SaveManyColours, GetAtMost256ColoursWithABoundedError) {
    const ManyColoursCase& given = GetParam();
    // The picture is built afresh for each test.
    const std::vector<std::uint32_t> pixels = given.make();
    const IndexedPixels reduced = ReduceColours(pixels.data(), pixels.size());
    ExpectWellFormed(pixels, reduced);
    const Difference difference = Compare(pixels, reduced);
    EXPECT_LE(difference.meanPerChannel, given.meanLimit);
    EXPECT_LE(difference.largest, given.largestLimit);
}

// The limits are a little above the best possible: 256 boxes over the whole
// cube are about 40 levels a side, over a square of 256 x 256 colours 16 a
// side, and the mean error in a box is about a quarter of its side.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveManyColours,
    ::testing::Values(ManyColoursCase{"whole_colour_cube", &BackdropLike, 11.0, 40},
                      ManyColoursCase{"gradient", &Gradient, 3.0, 10},
                      ManyColoursCase{"grey_ramp_and_one_more", &GreyRampAndRed, 0.01, 1},
                      ManyColoursCase{"flat_areas_with_noise", &FlatAreasWithNoise, 1.0, 60}),
    CaseName<ManyColoursCase>);

// Each of the four area colours covers about 50000 pixels less the noise, so each must be a
// palette entry exactly, not approximated by a nearby colour.
TEST(SaveColourReduction, KeepsTheColoursOfLargeAreasExactly) {
    const std::vector<std::uint32_t> pixels = FlatAreasWithNoise();
    const IndexedPixels reduced = ReduceColours(pixels.data(), pixels.size());
    // The four colours of FlatAreasWithNoise's areas.
    for (std::uint32_t area : {0xFFFFFFu, 0x202020u, 0x3366CCu, 0xF0F0F0u}) {
        EXPECT_NE(std::find(reduced.palette.begin(), reduced.palette.end(), area),
                  reduced.palette.end())
            << std::hex << area;
    }
}

// --- The writer's temporary files ---------------------------------------------

TEST(SaveTemporaryName, IsMadeOfTheProcessAndTheCounterInHexadecimal) {
    // The name is ~tsn, the process number in lower-case hexadecimal, a dash, the counter in
    // hexadecimal, then .tmp.
    EXPECT_EQ(TemporaryFileName(0x1a2b, 0xffffffffu), L"~tsn1a2b-ffffffff.tmp");
    // Zero is written as a single 0, without padding.
    EXPECT_EQ(TemporaryFileName(0, 0), L"~tsn0-0.tmp");
    // The widest process number with a small counter must still be recognised as such a name.
    EXPECT_TRUE(IsTemporaryFileName(TemporaryFileName(0xffffffffu, 0x10)));
}

// Names the instantiated test.
struct TemporaryNameCase {
    // The file name to classify.
    const char* name;
    // Whether it should be recognised as one of the writer's temporary files.
    const wchar_t* fileName;
    bool ours;
};

class SaveTemporaryNames : public ::testing::TestWithParam<TemporaryNameCase> {};

// The whole name must fit the pattern; a name that only starts like one does not count.
TEST_P(SaveTemporaryNames, AreRecognisedByTheirWholePattern) {
    EXPECT_EQ(IsTemporaryFileName(GetParam().fileName), GetParam().ours);
}

// The cases show what counts: both numbers of 1 to 8 hexadecimal digits with one dash between
// them, or, with no dash, 1 to 16 digits; any letter case; .tmp as the last and only extension. A
// ninth digit, an empty number, a second dash, a non-hexadecimal digit, a space, another prefix or
// the ~1 short-name form are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveTemporaryNames,
    ::testing::Values(TemporaryNameCase{"made_now", L"~tsn2c-1f3a.tmp", true},
                      TemporaryNameCase{"earlier_version", L"~tsn2c1f3a7b.tmp", true},
                      TemporaryNameCase{"any_case", L"~TSN2C-1F3A.TMP", true},
                      TemporaryNameCase{"widest", L"~tsnffffffff-ffffffff.tmp", true},
                      TemporaryNameCase{"earlier_widest", L"~tsnffffffffffffffff.tmp", true},
                      TemporaryNameCase{"too_wide", L"~tsn1ffffffff-1.tmp", false},
                      TemporaryNameCase{"earlier_too_wide", L"~tsn1ffffffffffffffff.tmp", false},
                      TemporaryNameCase{"no_number", L"~tsn.tmp", false},
                      TemporaryNameCase{"empty_counter", L"~tsn2c-.tmp", false},
                      TemporaryNameCase{"empty_process", L"~tsn-2c.tmp", false},
                      TemporaryNameCase{"two_dashes", L"~tsn2c-1-3.tmp", false},
                      TemporaryNameCase{"not_hexadecimal", L"~tsn2g-1.tmp", false},
                      TemporaryNameCase{"a_users_name", L"~tsn report.tmp", false},
                      TemporaryNameCase{"other_extension", L"~tsn2c-1.tmp.png", false},
                      TemporaryNameCase{"other_prefix", L"~tsx2c-1.tmp", false},
                      TemporaryNameCase{"short_name_form", L"~TSN12~1.TMP", false},
                      TemporaryNameCase{"empty", L"", false}),
    CaseName<TemporaryNameCase>);

}  // namespace
