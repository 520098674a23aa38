// tessarin-grab's command line and its plan for placing the frame.
// Input: one byte; even: a command line (one byte of argument count, then
// each argument as text); odd: a frame measure (its window and client edges
// and its least and greatest window sizes as 16-bit values, the sizeable
// flag) and a wanted rectangle (16-bit origin, sizes of 1 to 32767).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "grab/rules/frame_fit.h"
#include "grab/rules/grab_options.h"

namespace {

std::wstring RectArgument(const GrabRect& rect) {
    return std::to_wstring(rect.x) + L"," + std::to_wstring(rect.y) + L"," +
           std::to_wstring(rect.width) + L"," + std::to_wstring(rect.height);
}

void CommandLine(FuzzInput& input) {
    std::vector<std::wstring> arguments(input.Byte() % 9);
    for (std::wstring& argument : arguments) argument = input.Text();
    const ParsedGrabOptions parsed = ParseGrabOptions(arguments);
    const GrabOptions& options = parsed.options;
    if (!parsed.error.empty()) {
        FUZZ_PROPERTY(!options.help);
        return;
    }
    if (options.help) return;
    FUZZ_PROPERTY(options.timeoutMs > 0 && options.timeoutMs <= 3600 * 1000);
    FUZZ_PROPERTY(options.outputPath != L"-");
    FUZZ_PROPERTY(options.outputPath.empty() || options.wait);
    // One way at most to place the frame; a numbered name only from --output.
    FUZZ_PROPERTY((options.hasRect ? 1 : 0) + (options.overWindowTitle.empty() ? 0 : 1) +
                      (options.overWindowHandle != 0 ? 1 : 0) <=
                  1);
    FUZZ_PROPERTY(!options.outputPattern.numbered || !options.outputPath.empty());
    if (!options.hasRect) return;
    const GrabRect& rect = options.rect;
    FUZZ_PROPERTY(rect.x >= -32768 && rect.x <= 32767 && rect.y >= -32768 && rect.y <= 32767);
    FUZZ_PROPERTY(rect.width >= 1 && rect.width <= 32767 && rect.height >= 1 &&
                  rect.height <= 32767);
    // Written back as the user would write it, the rectangle reads the same.
    const ParsedGrabOptions again = ParseGrabOptions({L"--rect", RectArgument(rect)});
    FUZZ_PROPERTY(again.error.empty());
    FUZZ_PROPERTY(again.options.rect.x == rect.x && again.options.rect.y == rect.y &&
                  again.options.rect.width == rect.width &&
                  again.options.rect.height == rect.height);
}

int Short(FuzzInput& input) {
    return static_cast<std::int16_t>(input.Uint16());
}

void Plan(FuzzInput& input) {
    FrameMeasure frame;
    frame.window = {Short(input), Short(input), Short(input), Short(input)};
    frame.client = {Short(input), Short(input), Short(input), Short(input)};
    frame.leastWidth = Short(input);
    frame.leastHeight = Short(input);
    frame.greatestWidth = Short(input);
    frame.greatestHeight = Short(input);
    frame.sizeable = input.Flag();
    GrabRect wanted;
    wanted.x = Short(input);
    wanted.y = Short(input);
    wanted.width = 1 + input.Uint16() % 32767;
    wanted.height = 1 + input.Uint16() % 32767;

    const FramePlan plan = PlanFrame(frame, wanted);
    const bool sameSize = wanted.width == frame.client.right - frame.client.left &&
                          wanted.height == frame.client.bottom - frame.client.top;
    FUZZ_PROPERTY(plan.resizes == !sameSize);
    if (!frame.sizeable && !sameSize) FUZZ_PROPERTY(plan.fit == FrameFit::kSizeLocked);
    if (plan.fit != FrameFit::kFits) return;
    // The borders around the client area are the frame's present ones.
    FUZZ_PROPERTY(plan.window.left + (frame.client.left - frame.window.left) == wanted.x);
    FUZZ_PROPERTY(plan.window.top + (frame.client.top - frame.window.top) == wanted.y);
    FUZZ_PROPERTY(plan.window.right - (frame.window.right - frame.client.right) ==
                  wanted.x + wanted.width);
    FUZZ_PROPERTY(plan.window.bottom - (frame.window.bottom - frame.client.bottom) ==
                  wanted.y + wanted.height);
    const int width = plan.window.right - plan.window.left;
    const int height = plan.window.bottom - plan.window.top;
    FUZZ_PROPERTY(width >= frame.leastWidth && width <= frame.greatestWidth);
    FUZZ_PROPERTY(height >= frame.leastHeight && height <= frame.greatestHeight);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    if (input.Byte() % 2 == 0) {
        CommandLine(input);
    } else {
        Plan(input);
    }
    return 0;
}
