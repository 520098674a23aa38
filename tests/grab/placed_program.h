// A running Tessarin with its frame placed at a known spot, and checks of
// grabbed pictures against the backdrop beneath it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/program.h"
#include "tests/support/screen.h"

struct PlacedProgram {
    // The frame's window goes to x,y at 340x240.
    PlacedProgram(int x, int y);

    RunningProgram program;
    HWND frame = nullptr;
    HWND panel = nullptr;
    RECT client{};
};

// True when the picture is, pixel for pixel, the backdrop of the seed beneath
// the area.
::testing::AssertionResult HoldsBackdropBeneath(const ScreenPixels& picture, const RECT& area,
                                                std::uint32_t seed);

// The same for the clipboard's bitmap.
::testing::AssertionResult ClipboardHoldsBackdropBeneath(const RECT& area, std::uint32_t seed);

bool Contains(const std::string& text, const std::string& part);
std::string PidText(const RunningProgram& program);

// The area's size as tessarin-grab's result lines write it: "800x600".
std::string SizeText(const RECT& area);
// The one line of a plain grab of the area.
std::string GrabbedLine(const RECT& area);

// tessarin-grab's arguments: --rect for the screen area, a path in quotes.
std::wstring RectArgument(const RECT& area);
std::wstring Quoted(const std::wstring& path);
