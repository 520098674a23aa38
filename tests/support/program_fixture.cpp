/*
 * Creates the backdrop only for a seed; SetUp then waits for the frame and its panel, and stops
 * the test when either is null.
 */
#include "tests/support/program_fixture.h"

#include "tests/support/panel_driver.h"

ProgramFixture::ProgramFixture(std::optional<std::uint32_t> backdropSeed, Backdrop::Cover cover)
    : backdrop(backdropSeed ? std::make_unique<Backdrop>(*backdropSeed, cover) : nullptr) {}

void ProgramFixture::SetUp() {
    frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    panel = FindPanel(frame);
    ASSERT_NE(panel, nullptr);
}
