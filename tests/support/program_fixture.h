// The real program for one end-to-end test: started (over a backdrop of known
// pixels when the test asks for one), with its frame and panel found. The
// end-to-end fixtures derive from it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "tests/support/backdrop.h"
#include "tests/support/program.h"

class ProgramFixture : public ::testing::Test {
protected:
    // With a seed, the backdrop is up before the program starts.
    explicit ProgramFixture(std::optional<std::uint32_t> backdropSeed = std::nullopt,
                            Backdrop::Cover cover = Backdrop::Cover::PrimaryMonitor);

    // Fails the test when the frame or its panel does not show.
    void SetUp() override;

    std::unique_ptr<Backdrop> backdrop;  // first: the program starts over it
    RunningProgram program;
    HWND frame = nullptr;
    HWND panel = nullptr;
};
