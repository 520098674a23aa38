// The frame on a 16-bit display (the display group depth16: Xvfb at 16 bits
// per pixel, as a 16-bit remote-desktop session is): only the client area is
// see-through; the caption's text and the borders are drawn.
#include <gtest/gtest.h>

#include "frame/rules/key_colour.h"
#include "framework/display_metrics.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/backdrop.h"
#include "tests/support/program_fixture.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

bool SamePixels(const ScreenPixels& a, const ScreenPixels& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

class SixteenBits : public ProgramFixture {
protected:
    SixteenBits() : ProgramFixture(5) {}

    void SetUp() override {
        ASSERT_EQ(ScreenBitsPerPixel(), 16) << "not the 16-bit display of this group";
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ::SetWindowPos(frame, nullptr, 160, 120, 360, 260, SWP_NOZORDER | SWP_NOACTIVATE);
        WaitForScreenToSettle();
    }
};

TEST_F(SixteenBits, TheFrameKeysWithAColourThatSurvivesTheReduction) {
    ResourceFigures figures;
    ASSERT_EQ(ReadProbeOnce(frame, figures), "");
    EXPECT_EQ(figures.objects.windowColourKey, static_cast<int>(kReducedColourKey));
}

TEST_F(SixteenBits, CaptionAndBordersAreDrawnAndOnlyTheClientAreaShowsThrough) {
    const RECT window = WindowRectOf(frame);
    const RECT client = ClientRectOnScreen(frame);
    const RECT caption{window.left, window.top, window.right, client.top};
    ASSERT_GT(caption.bottom - caption.top, 4);

    const ScreenPixels captionBefore = GrabScreen(caption);
    const ScreenPixels clientBefore = GrabScreen(client);
    backdrop->ChangePattern(6);
    const ScreenPixels captionAfter = GrabScreen(caption);
    const ScreenPixels clientAfter = GrabScreen(client);

    // See-through pixels follow the backdrop; drawn ones do not.
    EXPECT_TRUE(SamePixels(captionBefore, captionAfter))
        << "caption or borders let the screen through";
    int dark = 0;
    for (std::uint32_t pixel : captionAfter.pixels) dark += pixel == 0 ? 1 : 0;
    EXPECT_GT(dark, 20) << "the caption's black text and glyphs are drawn";
    for (const RECT& border : {RECT{window.left, client.top, client.left, client.bottom},
                               RECT{client.right, client.top, window.right, client.bottom},
                               RECT{window.left, client.bottom, window.right, window.bottom}}) {
        if (border.right <= border.left || border.bottom <= border.top) continue;
        const ScreenPixels drawn = GrabScreen(border);
        backdrop->ChangePattern(5);
        EXPECT_TRUE(SamePixels(drawn, GrabScreen(border))) << "a border lets the screen through";
        backdrop->ChangePattern(6);
    }
    EXPECT_FALSE(SamePixels(clientBefore, clientAfter)) << "the client area is not see-through";

    // The client area shows exactly the screen beneath: the same area with
    // the frame moved away.
    ::SetWindowPos(frame, nullptr, 700, 450, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitForScreenToSettle();
    EXPECT_TRUE(SamePixels(clientAfter, GrabScreen(client)));
}

}  // namespace
