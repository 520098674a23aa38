// One image format a test writes and decodes again, and the limits its
// pixels must keep: shared by the image writer's, Save's and
// tessarin-grab's tables of formats.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/save/image_files.h"

struct FormatCase {
    const char* name;
    const wchar_t* fileName;
    const GUID* format;               // what GDI+ must decode the file as
    double meanLimit;                 // per channel; 0: exact
    int largestLimit = 0;             // per channel, when not exact; 0: not looked at
    int typeIndex = 0;                // in the save dialog's list of types: BMP, GIF, JPG, PNG
    const char* signature = nullptr;  // the file's kind, when looked at
    std::uint32_t (*picture)(int x, int y) = nullptr;  // what is written, when drawn here
};

// The case's name as the name of its test.
inline std::string FormatCaseName(const ::testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

// Whether the decoded pixels are as close as the case's format allows.
inline ::testing::AssertionResult WithinLimits(const PixelDifference& difference,
                                               const FormatCase& given) {
    if (given.meanLimit == 0) {
        if (difference.mismatches == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << difference.mismatches << " pixels differ";
    }
    if (difference.meanPerChannel > given.meanLimit) {
        return ::testing::AssertionFailure()
               << "mean difference per channel " << difference.meanPerChannel << " above "
               << given.meanLimit;
    }
    if (given.largestLimit != 0 && difference.largest > given.largestLimit) {
        return ::testing::AssertionFailure()
               << "largest difference " << difference.largest << " above " << given.largestLimit;
    }
    return ::testing::AssertionSuccess();
}
