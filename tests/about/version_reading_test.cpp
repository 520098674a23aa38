// Reading the version text from real files: fixture libraries with version
// blocks of every shape, the program's own path, and the rule that the text
// is read once per process but only after a reading that succeeds.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

#include "about/version_text.h"
#include "tests/about/fixture_paths.h"

namespace {

struct ReadCase {
    const char* name;
    const wchar_t* fixture;
    bool fixtureExists;
    bool read;
    std::wstring text;
};

std::wstring Digits(size_t count) {
    std::wstring digits;
    for (size_t i = 0; i < count; ++i) digits += static_cast<wchar_t>(L'0' + i % 10);
    return digits;
}

class AboutVersionReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AboutVersionReading, GivesVerAndTheFirstPairsProductVersionOrNothing) {
    const ReadCase& given = GetParam();
    const std::wstring path = FixturePath(given.fixture);
    const bool exists = ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    ASSERT_EQ(exists, given.fixtureExists) << "fixture files are built with the tests";

    // The store starts full of leftovers, which a failed reading must not
    // leave; one unit past it stays untouched.
    wchar_t store[257];
    std::fill(std::begin(store), std::end(store), L'#');
    EXPECT_EQ(ReadVersionText(path.c_str(), store, 256), given.read);
    EXPECT_LT(wcsnlen(store, 256), 256u) << "the store must be terminated";
    EXPECT_EQ(std::wstring(store, wcsnlen(store, 256)), given.text);
    EXPECT_EQ(store[256], L'#');
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AboutVersionReading,
    ::testing::Values(
        ReadCase{"normal", L"version_normal", true, true, L"Ver.:1.0.1.102"},
        ReadCase{"commas_and_blanks", L"version_commas", true, true, L"Ver.:1, 0, 1, 102"},
        ReadCase{"first_pair_wins", L"version_two_pairs", true, true, L"Ver.:2.0.0.1"},
        ReadCase{"longer_than_the_store", L"version_long", true, true, L"Ver.:" + Digits(250)},
        ReadCase{"no_version_block", L"version_none", true, false, L""},
        ReadCase{"no_translation_list", L"version_no_translation", true, false, L""},
        ReadCase{"pair_without_product_version", L"version_other_table", true, false, L""},
        ReadCase{"missing_file", L"no_such_fixture", false, false, L""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(AboutVersionReadingSize, SmallStoresAreCutAndTerminated) {
    const std::wstring path = FixturePath(L"version_normal");
    wchar_t store[9];
    std::fill(std::begin(store), std::end(store), L'#');
    EXPECT_TRUE(ReadVersionText(path.c_str(), store, 8));
    EXPECT_EQ(std::wstring(store), L"Ver.:1.");
    EXPECT_EQ(store[8], L'#');
    EXPECT_FALSE(ReadVersionText(path.c_str(), store, 0));
    EXPECT_EQ(store[0], L'V') << "nothing is written into a store of no size";
}

// The test program's own path, as the system gives it.
std::wstring OwnPath() {
    wchar_t path[4096] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, 4096);
    return std::wstring(path, length);
}

TEST(AboutModulePath, IsReadWholeOrNotAtAll) {
    const std::wstring whole = OwnPath();
    ASSERT_GT(whole.size(), 10u);
    const DWORD length = static_cast<DWORD>(whole.size());

    std::wstring buffer(length + 8, L'#');
    EXPECT_TRUE(ReadOwnModulePath(buffer.data(), length + 1)) << "an exact fit is whole";
    EXPECT_EQ(std::wstring(buffer.c_str()), whole);

    // A cut path could name another file: no path is better.
    for (DWORD size : {length, length - 1, DWORD{10}, DWORD{1}}) {
        std::fill(buffer.begin(), buffer.end(), L'#');
        EXPECT_FALSE(ReadOwnModulePath(buffer.data(), size)) << size;
        EXPECT_EQ(buffer[0], L'\0') << size;
        EXPECT_EQ(buffer[size], L'#') << "written past the buffer of " << size;
    }
    EXPECT_FALSE(ReadOwnModulePath(buffer.data(), 0));
}

// The file that the store under test reads, switched by the tests.
std::wstring g_storePath;
bool g_pathAvailable = true;

bool TestPathSource(wchar_t* path, DWORD size) {
    if (!g_pathAvailable || g_storePath.size() + 1 > size) return false;
    g_storePath.copy(path, g_storePath.size());
    path[g_storePath.size()] = L'\0';
    return true;
}

class AboutVersionStore : public ::testing::Test {
protected:
    void Use(const wchar_t* fixture) {
        g_storePath = FixturePath(fixture);
        g_pathAvailable = true;
    }
    VersionTextStore store{&TestPathSource};
};

TEST_F(AboutVersionStore, EveryFailedReadingIsTriedAgainUntilOneSucceeds) {
    Use(L"version_none");
    EXPECT_STREQ(store.Get(), L"");
    EXPECT_STREQ(store.Get(), L"");
    EXPECT_EQ(store.FileReads(), 2);

    Use(L"version_other_table");
    EXPECT_STREQ(store.Get(), L"");
    EXPECT_EQ(store.FileReads(), 3);

    g_pathAvailable = false;  // no path: nothing is read, and nothing is kept
    EXPECT_STREQ(store.Get(), L"");
    EXPECT_EQ(store.FileReads(), 3);

    Use(L"version_normal");
    EXPECT_STREQ(store.Get(), L"Ver.:1.0.1.102");
    EXPECT_EQ(store.FileReads(), 4);
}

TEST_F(AboutVersionStore, TextIsKeptAfterTheFirstSuccessWithoutReadingAgain) {
    Use(L"version_commas");
    const wchar_t* first = store.Get();
    EXPECT_STREQ(first, L"Ver.:1, 0, 1, 102");
    EXPECT_EQ(store.FileReads(), 1);

    // Another file, a broken one, or none at all: the kept text stays.
    for (const wchar_t* fixture : {L"version_normal", L"version_none", L"no_such_fixture"}) {
        Use(fixture);
        EXPECT_EQ(store.Get(), first);
        EXPECT_STREQ(store.Get(), L"Ver.:1, 0, 1, 102") << fixture;
    }
    g_pathAvailable = false;
    EXPECT_STREQ(store.Get(), L"Ver.:1, 0, 1, 102");
    EXPECT_EQ(store.FileReads(), 1);
}

TEST_F(AboutVersionStore, ACutModulePathReadsNothing) {
    VersionTextStore cutPath([](wchar_t* path, DWORD) { return ReadOwnModulePath(path, 12); });
    EXPECT_STREQ(cutPath.Get(), L"");
    EXPECT_EQ(cutPath.FileReads(), 0);
}

TEST(AboutVersionOfThisProgram, ATestProgramWithoutVersionBlockGivesNothingAndRetries) {
    EXPECT_STREQ(GetVersionText(), L"");
    EXPECT_STREQ(GetVersionText(), L"");
    EXPECT_EQ(VersionTextFileReads(), 2);
}

}  // namespace
