#include "frame/rules/key_colour.h"

std::uint32_t KeyColourForDepth(int bitsPerPixel) {
    // 24 and 32 bits keep every colour exactly; fewer merge RGB(1,0,0) with
    // black. Magenta keeps its value at 16 and 15 bits (both ends of every
    // channel survive any reduction) and is one of the fixed colours of a
    // palette display.
    return bitsPerPixel >= 24 ? kTrueColourKey : kReducedColourKey;
}
