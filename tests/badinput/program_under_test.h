// The real program started for a bad-input test, and what every such test
// checks afterwards: the process is alive, the frame answers within five
// seconds, and the frame's mode and held image are what they were.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/backdrop.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"
#include "about/about_command.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace badinput {

constexpr DWORD kAnswerBoundMs = 5000;

class ProgramUnderTest : public ProgramFixture {
protected:
    static constexpr std::uint32_t kSeed = 51;

    ProgramUnderTest() : ProgramFixture(kSeed) {}

    void SetUp() override;

    // Sends and waits for the answer within the bound; false when none came.
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr);
    // A button's command as its click sends it, answered once done.
    bool Command(int id);
    bool FrameAnswers() { return Send(frame, WM_NULL, 0, 0); }

    // Captures and notes the area it took.
    void CaptureNow();

    // Alive, answering, in the mode it should be, with both windows shown;
    // when an image is held, Copy still gives exactly the captured picture.
    void ExpectUpAndHolding(bool holding);

    RECT captured{};
};

}  // namespace badinput
