/*
 * Starts the program under test, moves its frame to a chosen screen spot, and gives grab tests
 * checks and text builders to go with it. The constructor waits for the frame, finds its panel,
 * sets the frame to 340x240 at x,y, waits for the screen to settle and records the client area in
 * screen coordinates. That area is what the pixel checks compare with the seeded backdrop. The
 * checks test the size first and only then count differing pixels. The clipboard check falls back
 * to the size alone when the program's bitness differs from the tests'.
 */
#include <gtest/gtest.h>

#include "tests/grab/placed_program.h"

#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"

PlacedProgram::PlacedProgram(int x, int y) {
    frame = program.WaitForFrame();
    // With no frame, panel stays null and client stays empty, so callers test panel against null
    // before going on.
    if (frame == nullptr) return;
    panel = FindPanel(frame);
    ::SetWindowPos(frame, nullptr, x, y, 340, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    WaitForScreenToSettle();
    // Read only after the screen has settled, so the rectangle is where the moved frame now lies.
    client = ClientRectOnScreen(frame);
}

namespace {

::testing::AssertionResult HasSizeOf(const ScreenPixels& picture, const RECT& area) {
    if (picture.width != area.right - area.left || picture.height != area.bottom - area.top) {
        return ::testing::AssertionFailure()
               << "picture " << picture.width << "x" << picture.height << ", area "
               << area.right - area.left << "x" << area.bottom - area.top;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult HoldsBackdropBeneath(const ScreenPixels& picture, const RECT& area,
                                                std::uint32_t seed) {
    // A size mismatch returns at once, so pixels are never counted between a picture and an area
    // of different sizes.
    if (::testing::AssertionResult size = HasSizeOf(picture, area); !size) return size;
    const int mismatches = MismatchesWithBackdrop(picture, area, seed);
    if (mismatches != 0) return ::testing::AssertionFailure() << mismatches << " pixels differ";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClipboardHoldsBackdropBeneath(const RECT& area, std::uint32_t seed) {
    const ScreenPixels picture = ClipboardBitmap();
    if (ProgramHasThisBitness()) return HoldsBackdropBeneath(picture, area, seed);
    // Wine garbles the other bitness's pixels (tests/support/paths.h): the
    // size is what can be checked.
    return HasSizeOf(picture, area);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string SizeText(const RECT& area) {
    return std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top);
}

std::string GrabbedLine(const RECT& area) {
    return "grabbed " + SizeText(area) + "\n";
}

std::wstring RectArgument(const RECT& area) {
    // An area of {10, 20, 110, 70} gives "--rect 10,20,100,50": left and top, then width and
    // height.
    return L"--rect " + std::to_wstring(area.left) + L"," + std::to_wstring(area.top) + L"," +
           std::to_wstring(area.right - area.left) + L"," + std::to_wstring(area.bottom - area.top);
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::string PidText(const RunningProgram& program) {
    return std::to_string(program.ProcessId());
}
