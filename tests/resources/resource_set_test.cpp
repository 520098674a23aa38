// Reads the resources of the built Tessarin.exe back and compares them with
// what the program's code and the system loader rely on: numbers, languages,
// dialog templates byte by byte, the string, the pictures, the icon, the
// version block and the manifest.
//
// The executable is the one named by the environment variable TESSARIN_EXE
// (a Unix path is taken to be on Wine's drive Z:), see ProgramPath().

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/handles.h"
#include "tests/support/paths.h"
#include "tests/support/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);     // 1041
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 1033
// Pins the MAKELANGID results to the decimal ids shown; these same numbers appear in the Triple
// strings compared below.
static_assert(kJapanese == 1041 && kEnglishUs == 1033);

using Bytes = std::vector<std::uint8_t>;

// Copies one resource's bytes out of the loaded image. A missing resource or a failed lock gives
// an empty vector, which callers treat as absent.
Bytes ResourceBytes(HMODULE module, LPCWSTR type, int number, WORD language) {
    HRSRC info = FindResourceExW(module, type, MAKEINTRESOURCEW(number), language);
    if (!info) return {};
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, info)));
    return data ? Bytes(data, data + SizeofResource(module, info)) : Bytes{};
}

// --- Reading little-endian resource structures ------------------------------

// A dialog's class, text or menu: either a string or an ordinal (0xFFFF, n).
struct NameOrOrdinal {
    bool is_ordinal = false;
    WORD ordinal = 0;
    std::wstring text;

    static NameOrOrdinal Ordinal(WORD n) { return {true, n, {}}; }
    static NameOrOrdinal Text(std::wstring s) { return {false, 0, std::move(s)}; }
    // Equal only if the flag and both payloads agree, so Text(L"") never equals Ordinal(0).
    bool operator==(const NameOrOrdinal& o) const {
        return is_ordinal == o.is_ordinal && ordinal == o.ordinal && text == o.text;
    }
};

std::ostream& operator<<(std::ostream& os, const NameOrOrdinal& n) {
    if (n.is_ordinal) return os << "ordinal " << n.ordinal;
    os << '"';
    for (wchar_t c : n.text) {
        if (c >= 0x20 && c < 0x7F)
            os << static_cast<char>(c);
        else
            os << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
    }
    return os << '"';
}

// Reads little-endian values from a byte buffer in order. Reading past the end clears ok(), moves
// to the end and yields 0 from then on, so a parser can read a whole structure and check ok()
// once. The buffer is held by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Take(1)); }
    WORD Word() { return static_cast<WORD>(Take(2)); }
    DWORD Dword() { return static_cast<DWORD>(Take(4)); }
    short Short() { return static_cast<short>(Word()); }
    // Dialog items start on 32-bit boundaries from the template's start.
    void AlignDword() { Take((4 - pos_ % 4) % 4); }

    std::wstring String() {
        std::wstring s;
        // Reads 16-bit units up to a terminating 0, which is consumed; it also stops when the
        // buffer runs out.
        for (WORD c = Word(); ok_ && c != 0; c = Word()) s += static_cast<wchar_t>(c);
        return s;
    }

    // 0xFFFF is followed by a 16-bit ordinal, 0 alone means an empty text, and any other first
    // unit is the first character of a zero-terminated string. For example, bytes FF FF 80 00 give
    // Ordinal(0x80).
    NameOrOrdinal NameOrOrdinalField() {
        WORD first = Word();
        if (first == 0xFFFF) return NameOrOrdinal::Ordinal(Word());
        if (first == 0) return NameOrOrdinal::Text(L"");
        return NameOrOrdinal::Text(static_cast<wchar_t>(first) + String());
    }

private:
    // Assembles count bytes least significant first, so bytes 01 02 with count 2 give 0x0201.
    // Counts up to 8 fit the result; AlignDword passes 0 to 3.
    std::uint64_t Take(std::size_t count) {
        if (pos_ + count > bytes_.size()) {
            ok_ = false;
            pos_ = bytes_.size();
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += count;
        return value;
    }

    const Bytes& bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// --- The module under test -------------------------------------------------

class ResourceSetTest : public ::testing::Test {
protected:
    // Loads the executable once for the whole suite as a data file and image resource, so none of
    // its code runs. The error is kept for SetUp's message.
    static void SetUpTestSuite() {
        module_ = LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        load_error_ = module_ ? 0 : GetLastError();
    }
    static void TearDownTestSuite() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
    }
    // Each test stops here with the load error if the module did not load, instead of failing
    // later on a null module.
    void SetUp() override {
        ASSERT_NE(module_, nullptr)
            << "cannot load the program \"" << Utf8(ProgramPath()) << "\", error " << load_error_;
    }
    static HMODULE module_;
    static DWORD load_error_;
};

HMODULE ResourceSetTest::module_ = nullptr;
DWORD ResourceSetTest::load_error_ = 0;

// --- Which resources exist ---------------------------------------------------

std::string IdText(LPCWSTR id) {
    // Integer ids print as decimal numbers and string ids in quotes, so dialog 100 reads
    // 5/100/1041.
    if (IS_INTRESOURCE(id)) return std::to_string(reinterpret_cast<ULONG_PTR>(id));
    return "\"" + Utf8(id) + "\"";
}

std::string Triple(LPCWSTR type, LPCWSTR name, WORD language) {
    return IdText(type) + "/" + IdText(name) + "/" + std::to_string(language);
}

// The three callbacks nest: each type enumerates its names, and each name enumerates its
// languages. Each language appends one triple to the vector passed through the LONG_PTR, and
// returning TRUE keeps every enumeration going.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(Triple(type, name, language));
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR list) {
    EnumResourceLanguagesW(module, type, name, AddLanguage, list);
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR list) {
    EnumResourceNamesW(module, type, AddName, list);
    return TRUE;
}

std::vector<std::string> AllResources(HMODULE module) {
    std::vector<std::string> triples;
    EnumResourceTypesW(module, AddType, reinterpret_cast<LONG_PTR>(&triples));
    // Sorted so that the comparison with the expected list does not depend on enumeration order.
    std::sort(triples.begin(), triples.end());
    return triples;
}

// Icon images are numbered by the resource compiler; the group says which.
std::vector<int> IconImageNumbers(HMODULE module) {
    // The group is a 6-byte header followed by 14-byte entries whose last two bytes hold the
    // RT_ICON number, little-endian. The loop stops before a partial entry, and a missing group
    // gives no numbers.
    Bytes group = ResourceBytes(module, RT_GROUP_ICON, 128, kJapanese);
    std::vector<int> numbers;
    for (std::size_t at = 6; at + 14 <= group.size(); at += 14)
        numbers.push_back(group[at + 12] | group[at + 13] << 8);
    return numbers;
}

TEST_F(ResourceSetTest, ContainsExactlyTheProgramsResources) {
    struct Expected {
        LPCWSTR type;
        int number;
        WORD language;
    };
    // String 101 lives in block 101 / 16 + 1 = 7, since each RT_STRING block holds 16 ids starting
    // at (block - 1) * 16, here 96 to 111.
    std::vector<Expected> expected = {
        {RT_DIALOG, 100, kJapanese},
        {RT_DIALOG, 102, kJapanese},
        {RT_DIALOG, 129, kJapanese},
        {RT_STRING, 101 / 16 + 1, kJapanese},  // the block of 16 that holds string 101
        {RT_BITMAP, 130, kJapanese},
        {RT_BITMAP, 131, kJapanese},
        {RT_BITMAP, 132, kJapanese},
        {RT_BITMAP, 133, kJapanese},
        {RT_GROUP_ICON, 128, kJapanese},
        {RT_VERSION, 1, kJapanese},
        {RT_MANIFEST, 1, kEnglishUs},
    };
    std::vector<int> images = IconImageNumbers(module_);
    // The image numbers are taken from the group rather than fixed here; only their count is
    // checked.
    EXPECT_EQ(images.size(), 15u);
    for (int number : images) expected.push_back({RT_ICON, number, kJapanese});

    std::vector<std::string> wanted;
    for (const Expected& e : expected)
        wanted.push_back(Triple(e.type, MAKEINTRESOURCEW(e.number), e.language));
    std::sort(wanted.begin(), wanted.end());
    // Equal sorted lists mean that no resource is missing, none is extra and none is stored under
    // another language.
    EXPECT_EQ(AllResources(module_), wanted);

    // No application-title string: message boxes take the file name instead.
    wchar_t title[64] = {};
    // LoadStringW returns the copied length, so 0 means the module has no string with this id.
    EXPECT_EQ(LoadStringW(module_, 57344, title, 64), 0);
}

// --- Dialog templates --------------------------------------------------------

struct Control {
    NameOrOrdinal window_class;
    int id;
    NameOrOrdinal text;
    short x, y, cx, cy;
    DWORD style;
};

struct Dialog {
    int number;
    DWORD style;
    DWORD ex_style;
    short x, y, cx, cy;
    std::wstring caption;
    WORD point_size;
    WORD weight;
    std::uint8_t italic;
    std::uint8_t charset;
    std::wstring face;
    std::vector<Control> controls;
};

// Predefined class ordinals in dialog templates: 0x0080 is the button class and 0x0082 the static
// class.
const NameOrOrdinal kButton = NameOrOrdinal::Ordinal(0x0080);
const NameOrOrdinal kStatic = NameOrOrdinal::Ordinal(0x0082);
NameOrOrdinal Text(const wchar_t* s) {
    return NameOrOrdinal::Text(s);
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kFrameStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_SETFONT;
constexpr DWORD kFrameExStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_LAYERED;
constexpr DWORD kPanelStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
// Pins the combined styles to the numbers found in the templates, so a changed flag shows here at
// compile time.
static_assert(kAboutStyle == 0x80C800C0 && kFrameStyle == 0x90CE0040 &&
              kFrameExStyle == 0x000C0008 && kPanelStyle == 0x80C000C8);

// clang-format off
const std::vector<Dialog>& ExpectedDialogs() {
    // Fields in Dialog order: number, style, extended style, x, y, width and height in dialog
    // units, caption, point size, weight, italic, charset, face, then the controls in template
    // order.
    static const std::vector<Dialog> dialogs = {
        {100, kAboutStyle, 0, 0, 0, 170, 62, L"バージョン情報 Tessarin", 9, 0, 0, DEFAULT_CHARSET,
         L"MS UI Gothic",
         {
             {kStatic, -1, NameOrOrdinal::Ordinal(128), 14, 14, 20, 20, kChild | SS_ICON},
             {kStatic, 1000, Text(L"Tessarin, Version 1.0"), 42, 14, 114, 8,
              kChild | WS_GROUP | SS_NOPREFIX | SS_LEFT},
             // The rights notice's wording is free: an empty text here stands
             // for "any one-line text".
             {kStatic, -1, Text(L""), 42, 26, 114, 8, kChild | WS_GROUP | SS_LEFT},
             {kButton, IDOK, Text(L"OK"), 113, 41, 50, 14,
              kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
         }},
        {102, kFrameStyle, kFrameExStyle, 0, 0, 222, 145, L"Tessarin", 9, 0, 0, DEFAULT_CHARSET,
         L"MS UI Gothic", {}},
        {129, kPanelStyle, 0, 0, 0, 43, 86, L"Operation", 8, FW_NORMAL, 0, DEFAULT_CHARSET,
         L"MS Shell Dlg",
         {
             {kButton, 1003, Text(L"Clear"), 0, 0, 43, 18, kChild | WS_TABSTOP | BS_PUSHBUTTON},
             {kButton, 1002, Text(L"Capture"), 0, 17, 43, 18, kChild | WS_TABSTOP | BS_PUSHBUTTON},
             {kButton, 1004, Text(L"Copy"), 0, 35, 43, 18, kChild | WS_TABSTOP | BS_PUSHBUTTON},
             {kButton, 1005, Text(L"Save"), 0, 52, 43, 18, kChild | WS_TABSTOP | BS_PUSHBUTTON},
             {kButton, 1006, Text(L"Right Pos"), 1, 72, 40, 10,
              kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
         }},
    };
    return dialogs;
}
// clang-format on

// Parses a DLGTEMPLATEEX with its DLGITEMTEMPLATEEX items and checks the
// fields that every one of the program's templates shares.
Dialog ParseDialog(const Bytes& bytes, int number) {
    Reader r(bytes);
    Dialog d{};
    d.number = number;
    // The template must be a DLGTEMPLATEEX, which starts with version 1 and signature 0xFFFF; the
    // plain DLGTEMPLATE layout is not parsed.
    EXPECT_EQ(r.Word(), 1) << "template version";
    EXPECT_EQ(r.Word(), 0xFFFF) << "extended template signature";
    EXPECT_EQ(r.Dword(), 0u) << "help id";
    d.ex_style = r.Dword();
    d.style = r.Dword();
    // The item count, which bounds the control loop below.
    WORD count = r.Word();
    d.x = r.Short(), d.y = r.Short(), d.cx = r.Short(), d.cy = r.Short();
    // Both must be empty: the template names no menu and uses the default dialog class.
    EXPECT_EQ(r.NameOrOrdinalField(), Text(L"")) << "menu";
    EXPECT_EQ(r.NameOrOrdinalField(), Text(L"")) << "window class";
    d.caption = r.String();
    // The font fields that follow exist only when DS_SETFONT is set; every expected template has
    // it, so they are read unconditionally.
    EXPECT_TRUE(d.style & DS_SETFONT);
    d.point_size = r.Word();
    d.weight = r.Word();
    d.italic = r.Byte();
    d.charset = r.Byte();
    d.face = r.String();
    // Stops early if the reader runs out, so a truncated template gives fewer controls and a
    // failing ok() check rather than invented values.
    for (WORD i = 0; i < count && r.ok(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        // Alignment counts from the template's start, because Reader positions count from byte 0
        // of the resource.
        r.AlignDword();
        Control c{};
        EXPECT_EQ(r.Dword(), 0u) << "help id";
        EXPECT_EQ(r.Dword(), 0u) << "extended style";
        c.style = r.Dword();
        c.x = r.Short(), c.y = r.Short(), c.cx = r.Short(), c.cy = r.Short();
        // The extended item id is 32 bits; the cast to int lets 0xFFFFFFFF compare equal to the -1
        // of the expected static controls.
        c.id = static_cast<int>(r.Dword());
        c.window_class = r.NameOrOrdinalField();
        c.text = r.NameOrOrdinalField();
        // The size of the creation data; anything other than 0 would leave unread bytes before the
        // next item.
        EXPECT_EQ(r.Word(), 0) << "creation data";
        d.controls.push_back(c);
    }
    EXPECT_TRUE(r.ok()) << "template ends early";
    return d;
}

TEST_F(ResourceSetTest, DialogTemplatesMatchTheirLayout) {
    for (const Dialog& want : ExpectedDialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(want.number));
        Bytes bytes = ResourceBytes(module_, RT_DIALOG, want.number, kJapanese);
        ASSERT_FALSE(bytes.empty());
        Dialog got = ParseDialog(bytes, want.number);
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(got.ex_style, want.ex_style);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        EXPECT_EQ(got.caption, want.caption);
        EXPECT_EQ(got.point_size, want.point_size);
        EXPECT_EQ(got.weight, want.weight);
        EXPECT_EQ(got.italic, want.italic);
        EXPECT_EQ(got.charset, want.charset);
        EXPECT_EQ(got.face, want.face);
        ASSERT_EQ(got.controls.size(), want.controls.size());
        for (std::size_t i = 0; i < want.controls.size(); ++i) {
            SCOPED_TRACE("control " + std::to_string(i + 1));
            const Control& g = got.controls[i];
            const Control& w = want.controls[i];
            EXPECT_EQ(g.window_class, w.window_class);
            EXPECT_EQ(g.id, w.id);
            // An empty expected text acts as a wildcard: any non-empty, non-ordinal text without a
            // line feed passes.
            if (w.text == Text(L"")) {
                EXPECT_FALSE(g.text.is_ordinal || g.text.text.empty()) << "a one-line text";
                EXPECT_EQ(g.text.text.find(L'\n'), std::wstring::npos);
            } else {
                EXPECT_EQ(g.text, w.text);
            }
            EXPECT_EQ(g.x, w.x);
            EXPECT_EQ(g.y, w.y);
            EXPECT_EQ(g.cx, w.cx);
            EXPECT_EQ(g.cy, w.cy);
            // Styles are printed in hex on failure, since they are sets of bits.
            EXPECT_EQ(g.style, w.style) << std::hex << "0x" << g.style << " vs 0x" << w.style;
        }
    }
}

// --- String table --------------------------------------------------------------

TEST_F(ResourceSetTest, StringBlockHoldsOnlyTheAboutCommand) {
    Bytes block = ResourceBytes(module_, RT_STRING, 101 / 16 + 1, kJapanese);
    ASSERT_FALSE(block.empty());
    Reader r(block);
    // A block holds 16 strings in id order, each stored as a 16-bit length followed by that many
    // UTF-16 units with no terminator. Every id but 101 must have length 0.
    for (int id = 96; id < 112; ++id) {
        std::wstring text;
        for (WORD length = r.Word(); length > 0 && r.ok(); --length)
            text += static_cast<wchar_t>(r.Word());
        const std::wstring expected = id == 101 ? L"バージョン情報 Tessarin(&A)..." : L"";
        EXPECT_EQ(text, expected) << "string " << id;
    }
    // ok() after all 16 entries confirms that the block is not shorter than its lengths claim.
    EXPECT_TRUE(r.ok());
}

// --- Tooltip bitmaps -------------------------------------------------------------

struct Pixel {
    // The field order matches the blue, green, red, alpha byte order of 32-bit DIB pixels, so
    // memcpy fills it directly.
    std::uint8_t blue, green, red, alpha;
    bool Black() const { return red == 0 && green == 0 && blue == 0; }
};

constexpr int kShadowAlphaLimit = 55;

// The resource is a BITMAPINFOHEADER with no colour table, followed by the pixels: 40 + 32 * 32 *
// 4 = 4136 bytes, which the test asserts before calling this.
void ExpectA32BitHeader(const Bytes& bytes, LONG pelsPerMetre) {
    BITMAPINFOHEADER h;
    std::memcpy(&h, bytes.data(), sizeof h);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 32);
    EXPECT_EQ(h.biHeight, 32);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(h.biSizeImage, 4096u);
    EXPECT_EQ(h.biXPelsPerMeter, pelsPerMetre);
    EXPECT_EQ(h.biYPelsPerMeter, pelsPerMetre);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
}

// Every pixel opaque or transparent in the key colour.
void ExpectAKeyedPixel(const Pixel& p) {
    EXPECT_TRUE(p.alpha == 0 || p.alpha == 255) << "alpha " << int(p.alpha);
    if (p.alpha == 0) {
        EXPECT_TRUE(p.red == 238 && p.green == 10 && p.blue == 10)
            << "transparent pixel " << int(p.red) << "," << int(p.green) << "," << int(p.blue);
    }
}

// The pictures use no black: black pixels are shadow, never darker than the
// limit; transparent ones are black.
void ExpectAShadowedPixel(const Pixel& p, std::set<int>& shadowLevels) {
    if (p.alpha == 0) {
        EXPECT_TRUE(p.Black()) << "transparent pixel not black";
    }
    if (p.Black()) {
        EXPECT_LE(p.alpha, kShadowAlphaLimit);
        if (p.alpha > 0) shadowLevels.insert(p.alpha);
    }
}

// Counts over the 1024 pixels of one bitmap, plus the distinct alphas of partly transparent black
// pixels.
struct AlphaUse {
    int transparent = 0;
    int opaque = 0;
    int brighterThanAlpha = 0;
    std::set<int> shadowLevels;
};

AlphaUse CheckThePixels(const Bytes& bytes, bool keyed) {
    std::vector<Pixel> pixels(32 * 32);
    // The pixels start at byte 40, right after the header; every check is per pixel, so row order
    // does not matter.
    std::memcpy(pixels.data(), bytes.data() + 40, 4096);
    AlphaUse use;
    for (const Pixel& p : pixels) {
        use.transparent += p.alpha == 0;
        use.opaque += p.alpha == 255;
        // Counts pixels with a colour channel above their alpha, which premultiplied storage
        // cannot produce; for example, red 238 with alpha 0 in the keyed picture.
        use.brighterThanAlpha += std::max({p.red, p.green, p.blue}) > p.alpha;
        if (keyed) {
            ExpectAKeyedPixel(p);
        } else {
            ExpectAShadowedPixel(p, use.shadowLevels);
        }
    }
    return use;
}

TEST_F(ResourceSetTest, TooltipBitmapsAre32BitWithStraightAlpha) {
    struct Expected {
        int number;
        LONG pels_per_metre;
        bool keyed;  // every pixel opaque or transparent in the key colour, no shadow
    };
    // Only 130 records a resolution in its header, 2835 pixels per metre; the others record 0.
    const Expected table[] = {{130, 2835, true}, {131, 0, false}, {132, 0, false}, {133, 0, false}};

    // Premultiplied colours never exceed their alpha; straight ones do at
    // light, partly transparent edges (and in 130's keyed pixels).
    int shadowed_with_straight_colours = 0;
    for (const Expected& want : table) {
        SCOPED_TRACE("bitmap " + std::to_string(want.number));
        Bytes bytes = ResourceBytes(module_, RT_BITMAP, want.number, kJapanese);
        ASSERT_EQ(bytes.size(), 4136u);
        ExpectA32BitHeader(bytes, want.pels_per_metre);
        const AlphaUse use = CheckThePixels(bytes, want.keyed);
        EXPECT_GT(use.transparent, 0) << "alpha in use";
        EXPECT_GT(use.opaque, 0);
        if (want.keyed) {
            EXPECT_GT(use.brighterThanAlpha, 0) << "colours stored premultiplied";
        } else {
            // At least three distinct partial alphas among black pixels show a graded shadow
            // rather than a hard edge.
            EXPECT_GE(use.shadowLevels.size(), 3u) << "a soft shadow";
            shadowed_with_straight_colours += use.brighterThanAlpha > 0;
        }
    }
    // Required of at least one shadowed bitmap, not of each one.
    EXPECT_GT(shadowed_with_straight_colours, 0) << "colours stored premultiplied";
}

// --- Application icon ----------------------------------------------------------

// The standard 16 colours as RGBQUADs (blue, green, red, 0): black, maroon,
// green, olive, navy, purple, teal, silver, grey, red, lime, yellow, blue,
// fuchsia, aqua, white.
const RGBQUAD kStandard16Colours[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

// Bytes per DIB row, rounded up to whole 32-bit words: 24 pixels at 24 bpp is 576 bits, and (576 +
// 31) / 32 * 4 = 72 bytes; a 16-pixel mask row at 1 bit is 4 bytes.
int Stride(int bits) {
    return (bits + 31) / 32 * 4;
}

// Checks one RT_ICON image: a DIB whose AND mask agrees with its colours.
void CheckIconImage(const Bytes& image, int size, int bpp) {
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    // An image stored as PNG starts with these signature bytes; only DIB images are accepted.
    ASSERT_NE(std::memcmp(image.data(), "\x89PNG", 4), 0) << "stored compressed";
    BITMAPINFOHEADER h;
    std::memcpy(&h, image.data(), sizeof h);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, size);
    EXPECT_EQ(h.biHeight, 2 * size) << "colour bits and AND mask";
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, bpp);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    // A palette has 2^bpp RGBQUADs of 4 bytes each: 64 bytes at 4 bpp and 1024 at 8 bpp, none at
    // 24 and 32 bpp.
    const std::size_t table = bpp <= 8 ? 4u << bpp : 0;
    const std::size_t colour_stride = Stride(size * bpp), mask_stride = Stride(size);
    const std::size_t colours = 40 + table;
    // The layout is header, palette, colour rows, then mask rows. For 32x32 at 4 bpp the colours
    // start at 104 and the mask at 104 + 16 * 32 = 616, for a total of 616 + 4 * 32 = 744 bytes.
    const std::size_t mask = colours + colour_stride * size;
    ASSERT_EQ(image.size(), mask + mask_stride * size);
    if (bpp == 4) {
        EXPECT_EQ(std::memcmp(image.data() + 40, kStandard16Colours, 64), 0) << "palette";
    }
    if (bpp == 8) {
        EXPECT_EQ(std::memcmp(image.data() + 40, "\0\0\0\0", 4), 0) << "index 0 is black";
    }

    int masked = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Mask bits are packed most significant bit first, eight pixels per byte; a set bit
            // marks a transparent pixel.
            const bool hidden = image[mask + y * mask_stride + x / 8] >> (7 - x % 8) & 1;
            const std::uint8_t* row = image.data() + colours + y * colour_stride;
            std::uint32_t value = 0;  // palette index, or packed B G R (A)
            // At 4 bpp the high nibble holds the even-numbered pixel.
            if (bpp == 4) value = row[x / 2] >> (x % 2 ? 0 : 4) & 0x0F;
            if (bpp == 8) value = row[x];
            // Copies 3 or 4 bytes little-endian, so a 32-bit value has its alpha in the top byte.
            if (bpp >= 24) std::memcpy(&value, row + x * bpp / 8, bpp / 8);
            masked += hidden;
            // Hidden pixels are black so that the screen shows through unchanged.
            if (hidden) {
                EXPECT_EQ(value, 0u) << "pixel " << x << "," << y;
            } else if (bpp == 32) {
                // A visible 32-bit pixel needs a nonzero alpha; otherwise it would vanish even
                // though the mask shows it.
                EXPECT_NE(value >> 24, 0u) << "alpha of pixel " << x << "," << y;
            }
        }
    }
    // The mask must hide some pixels, but not all of them.
    EXPECT_GT(masked, 0);
    EXPECT_LT(masked, size * size);

    HICON icon =
        CreateIconFromResourceEx(const_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()),
                                 TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr) << "the system does not accept the image";
    if (icon) DestroyIcon(icon);
}

TEST_F(ResourceSetTest, IconGroupHoldsFifteenBitmapImages) {
    struct Image {
        int size, bpp;
    };
    const Image table[] = {
        {32, 4},  {16, 4},  {48, 8},   {32, 8},  {24, 8},  {16, 8},  {48, 24}, {32, 24},
        {24, 24}, {16, 24}, {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32},
    };
    Bytes group = ResourceBytes(module_, RT_GROUP_ICON, 128, kJapanese);
    Reader r(group);
    // The group header: a reserved 0, type 1, then the count of 14-byte entries that follow.
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 1) << "icon, not cursor";
    ASSERT_EQ(r.Word(), std::size(table));
    for (const Image& want : table) {
        SCOPED_TRACE(std::to_string(want.size) + "x" + std::to_string(want.size) + ", " +
                     std::to_string(want.bpp) + " bpp");
        // A size of 256 does not fit in a byte and is stored as 0, hence the % 256.
        EXPECT_EQ(r.Byte(), want.size % 256) << "width (0 means 256)";
        EXPECT_EQ(r.Byte(), want.size % 256) << "height";
        // The colour count is 16 for the 4 bpp images and 0 for all others.
        EXPECT_EQ(r.Byte(), want.bpp == 4 ? 16 : 0) << "colour count";
        EXPECT_EQ(r.Byte(), 0);
        EXPECT_EQ(r.Word(), 1) << "planes";
        EXPECT_EQ(r.Word(), want.bpp);
        // The entry's byte size and RT_ICON number; the image found under that number must have
        // this size.
        DWORD bytes = r.Dword();
        WORD number = r.Word();
        ASSERT_TRUE(r.ok());
        Bytes image = ResourceBytes(module_, RT_ICON, number, kJapanese);
        EXPECT_EQ(image.size(), bytes);
        CheckIconImage(image, want.size, want.bpp);
    }
}

// --- Version block ---------------------------------------------------------------

void ExpectVersion1_0_1_102InTheFixedPart(const std::vector<std::uint8_t>& block) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root query "\\" returns the VS_FIXEDFILEINFO.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each half packs two 16-bit parts: 0x00010000 is 1.0 and 0x00010066 is 1.102, together
    // 1.0.1.102.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00010066u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00010066u);
    // 0x3F masks all the defined VS_FF flags, and none of them is set.
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

void ExpectOnlyJapaneseUnicode(const std::vector<std::uint8_t>& block) {
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // Translation is an array of language and code page word pairs, so 4 bytes means exactly one
    // pair: 0x0411 for Japanese and 0x04B0, code page 1200 (UTF-16).
    ASSERT_EQ(length, 4u) << "exactly one language and code page pair";
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 0x04B0);
}

void ExpectTheVersionStrings(const std::vector<std::uint8_t>& block) {
    const struct {
        const wchar_t* key;
        std::optional<std::wstring> value;  // none: a placeholder of free wording
    } strings[] = {
        {L"CompanyName", std::nullopt},    {L"FileDescription", L"Tessarin"},
        {L"FileVersion", L"1.0.1.102"},    {L"InternalName", L"Tessarin.exe"},
        {L"LegalCopyright", std::nullopt}, {L"OriginalFilename", L"Tessarin.exe"},
        {L"ProductName", std::nullopt},    {L"ProductVersion", L"1.0.1.102"},
    };
    for (const auto& want : strings) {
        SCOPED_TRACE(Utf8(want.key));
        // The StringFileInfo block is named by the same language and code page in hex as the
        // translation checked before.
        std::wstring query = std::wstring(L"\\StringFileInfo\\041104b0\\") + want.key;
        wchar_t* text = nullptr;
        UINT length = 0;
        ASSERT_TRUE(
            VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length));
        if (want.value) {
            EXPECT_EQ(std::wstring(text), *want.value);
        } else {
            // Placeholder strings may say anything, but must not be empty.
            EXPECT_GT(std::wcslen(text), 0u);
        }
    }
}

TEST_F(ResourceSetTest, VersionBlockNamesVersion1_0_1_102) {
    const std::wstring path = ProgramPath();
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    // A fatal failure inside a helper stops only that helper, so these wrappers make the test stop
    // too.
    ASSERT_NO_FATAL_FAILURE(ExpectVersion1_0_1_102InTheFixedPart(block));
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyJapaneseUnicode(block));
    ExpectTheVersionStrings(block);
}

// --- Manifest ----------------------------------------------------------------------

WORD MachineOf(const std::wstring& path) {
    // Reads the first 0x400 bytes. The PE header offset is the 32-bit value at 0x3C, and the
    // 16-bit machine field follows the 4-byte signature at that offset.
    char header[0x400] = {};
    const UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    if (file) {
        DWORD read = 0;
        ReadFile(file.Get(), header, sizeof header, &read, nullptr);
    }
    LONG pe = 0;
    std::memcpy(&pe, header + 0x3C, sizeof pe);
    // An offset outside the buffer gives 0. A file that cannot be opened leaves the buffer zeroed,
    // which reads offset 0 and also returns a machine of 0.
    if (pe < 0 || pe + 6 > static_cast<LONG>(sizeof header)) return 0;
    WORD machine = 0;
    std::memcpy(&machine, header + pe + 4, sizeof machine);
    return machine;
}

TEST_F(ResourceSetTest, ManifestAsksForCommonControls6AndNoScaling) {
    Bytes bytes = ResourceBytes(module_, RT_MANIFEST, 1, kEnglishUs);
    ASSERT_FALSE(bytes.empty());
    const std::string text(bytes.begin(), bytes.end());
    // rfind from position 0 only tests whether the text starts with "<assembly ".
    EXPECT_EQ(text.rfind("<assembly ", 0), 0u) << "no byte-order mark, no XML declaration";
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line";

    // "x86" would load the old controls into a 64-bit process.
    const WORD machine = MachineOf(ProgramPath());
    ASSERT_TRUE(machine == IMAGE_FILE_MACHINE_I386 || machine == IMAGE_FILE_MACHINE_AMD64);
    const std::string arch = machine == IMAGE_FILE_MACHINE_I386 ? "x86" : "*";
    // The builds differ only in the architecture value, and "x86" has 3 characters; so the 64-bit
    // "*" gives 855 - 3 + 1 = 853 bytes.
    EXPECT_EQ(text.size(), 855 - 3 + arch.size()) << "855 bytes in the 32-bit build";

    const std::string parts[] = {
        "manifestVersion=\"1.0\"",
        "type=\"win32\"",
        "name=\"Microsoft.Windows.Common-Controls\"",
        "version=\"6.0.0.0\"",
        "processorArchitecture=\"" + arch + "\"",
        "language=\"*\"",
        "publicKeyToken=\"6595b64144ccf1df\"",
        "<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">",
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"",
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
    };
    // Each fragment may appear anywhere in the text, so neither their order nor the other
    // attributes are checked.
    for (const std::string& part : parts) EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
