// The numbered write itself, raced from many threads at once in this process:
// every save gets a number of its own, none replaces another's file, each
// file holds the picture of the save that named it, and nothing else is left
// in the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "grab/numbered_save.h"
#include "tests/save/image_files.h"
#include "tests/support/text.h"

namespace {

constexpr int kThreads = 6;
constexpr int kSavesEach = 5;

std::uint32_t ColourOf(int thread) {
    return 0x203040u * static_cast<std::uint32_t>(thread + 1) & 0xFFFFFF;
}

TEST(NumberedSave, SavesRacingForNumbersEachGetTheirOwn) {
    const TempFolder folder;
    const NumberedPattern pattern = ReadNumberedPattern(folder / L"race-###.bmp").pattern;
    std::vector<UniqueBitmap> pictures;
    for (int t = 0; t < kThreads; ++t) {
        pictures.push_back(MakeScreenBitmap(24, 16, [t](int, int) { return ColourOf(t); }));
    }

    std::atomic<int> waiting{kThreads};
    std::vector<std::vector<NumberedSave>> saves(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const BorrowedBitmap picture(pictures[static_cast<size_t>(t)].Get());
            // All start together.
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();
            for (int i = 0; i < kSavesEach; ++i) saves[t].push_back(SaveNumbered(picture, pattern));
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::vector<std::wstring> written;
    for (int t = 0; t < kThreads; ++t) {
        for (const NumberedSave& save : saves[static_cast<size_t>(t)]) {
            ASSERT_TRUE(save.result.Succeeded()) << std::hex << save.result.code;
            written.push_back(save.path);
            const DecodedImage image = DecodeImageFile(save.path);
            ASSERT_TRUE(image.decoded) << Utf8(save.path);
            EXPECT_EQ(image.At(5, 5), ColourOf(t)) << Utf8(save.path);
        }
    }
    std::sort(written.begin(), written.end());
    std::vector<std::wstring> expected;
    for (int n = 1; n <= kThreads * kSavesEach; ++n) {
        wchar_t name[16] = {};
        wsprintfW(name, L"race-%03d.bmp", n);
        expected.push_back(folder / name);
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(FileNamesIn(folder.Path()).size(), expected.size());
}

}  // namespace
