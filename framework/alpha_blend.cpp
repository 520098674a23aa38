/*
 * Forwards every call to AlphaBlend from msimg32.dll, whose address is looked up on the first call
 * only and kept for later calls.
 */
#include "framework/alpha_blend.h"

#include "framework/system_library.h"

BOOL AlphaBlendFromSystem(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    // A function-local static, so the library is loaded and searched once; a failed lookup stays
    // null for the whole run.
    static const auto alphaBlend =
        LookUpFunction<decltype(&::AlphaBlend)>(LoadSystemLibrary(L"msimg32.dll"), "AlphaBlend");
    if (alphaBlend == nullptr) return FALSE;
    return alphaBlend(target, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                      sourceHeight, blend);
}
