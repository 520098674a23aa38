// The About box's text rules, without any window: the replacement chain that
// makes the version line, the version text's store and its cut, and which
// system commands are the About command.
#include <gtest/gtest.h>

#include <string>

#include "about/about_command.h"
#include "about/rules/version_line.h"

namespace {

TEST(AboutVersionLine, ReplacesDotsAndCommasButKeepsTheColonMark) {
    struct Case {
        const wchar_t* versionText;
        const wchar_t* line;
    };
    const Case cases[] = {
        {L"Ver.:1.0.1.102", L"Tessarin Ver.:1-0-1-102"},
        {L"Ver.:1, 0, 1, 102", L"Tessarin Ver.:1- 0- 1- 102"},
        {L"Ver.:1.0%beta", L"Tessarin Ver.:1-0.:beta"},
        {L"Ver.:%%", L"Tessarin Ver.:.:.:"},
        {L"Ver.:1.:2", L"Tessarin Ver.:1.:2"},
        {L"Ver.:1..:2", L"Tessarin Ver.:1-.:2"},
        {L"Ver.:.:", L"Tessarin Ver.:.:"},
        {L"Ver.:ver.2", L"Tessarin Ver.:ver-2"},
        {L"Ver.:1,2.3", L"Tessarin Ver.:1-2-3"},
        {L"Ver.:1.0 \u30d9\u30fc\u30bf", L"Tessarin Ver.:1-0 \u30d9\u30fc\u30bf"},
        {L"", L"Tessarin "},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionLine(c.versionText), c.line) << c.versionText;
}

TEST(AboutVersionLine, ReplaceAllScansLeftToRightWithoutRescanning) {
    struct Case {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"a.b.c", L".", L"-", L"a-b-c"},
        {L"...", L"..", L"x", L"x."},      // left to right, no overlap
        {L"aaa", L"a", L"aa", L"aaaaaa"},  // replaced text is not scanned again
        {L"A.a", L"a", L"b", L"A.b"},      // case-sensitive
        {L"abc", L"", L"x", L"abc"},       // nothing to look for
        {L"", L".", L"-", L""},
        {L"%%", L"%", L".:", L".:.:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result) << c.text << " " << c.from;
    }
}

// The version text in a store of 256 units, terminator included.
std::wstring Stored(const std::wstring& productVersion, size_t storeSize = 256) {
    std::wstring store(storeSize + 1, L'#');  // one guard unit past the store
    FormatVersionText(productVersion, store.data(), storeSize);
    EXPECT_EQ(store[storeSize], L'#') << "written past the store";
    return std::wstring(store.c_str());
}

TEST(AboutVersionLine, VersionTextIsPrefixedAndCutToTheStore) {
    EXPECT_EQ(Stored(L"1.0.1.102"), L"Ver.:1.0.1.102");
    EXPECT_EQ(Stored(L""), L"Ver.:");

    const std::wstring fits(250, L'7');  // "Ver.:" + 250 = 255 units + terminator
    EXPECT_EQ(Stored(fits), L"Ver.:" + fits);
    const std::wstring tooLong = fits + L"89";
    EXPECT_EQ(Stored(tooLong), L"Ver.:" + fits);
    EXPECT_EQ(Stored(std::wstring(100000, L'x')).size(), 255u);

    EXPECT_EQ(Stored(L"1.2", 4), L"Ver");
    EXPECT_EQ(Stored(L"1.2", 1), L"");
}

TEST(AboutVersionLine, CutNeverSplitsASurrogatePair) {
    // U+1F4F7 (camera) is the pair D83D DCF7.
    const std::wstring camera = L"\xD83D\xDCF7";
    EXPECT_EQ(Stored(std::wstring(249, L'1') + camera), L"Ver.:" + std::wstring(249, L'1'));
    EXPECT_EQ(Stored(std::wstring(248, L'1') + camera),
              L"Ver.:" + std::wstring(248, L'1') + camera);
}

TEST(AboutVersionLine, NothingIsWrittenIntoAStoreOfNoSize) {
    wchar_t store[1] = {L'#'};
    FormatVersionText(L"1.0", store, 0);
    EXPECT_EQ(store[0], L'#');
}

TEST(AboutCommandId, MatchesTheItemWhateverTheLowFourBits) {
    for (unsigned int id = 0; id <= 0x30; ++id) {
        EXPECT_EQ(IsAboutCommand(id), id >= 0x0010 && id <= 0x001F) << std::hex << id;
    }
    // The system's own: size, move, minimise, close, mouse menu, key menu,
    // restore, and a move started from the caption (move + HTCAPTION).
    for (unsigned int id :
         {0xF000u, 0xF010u, 0xF020u, 0xF060u, 0xF090u, 0xF100u, 0xF120u, 0xF012u}) {
        EXPECT_FALSE(IsAboutCommand(id)) << std::hex << id;
    }
}

}  // namespace
