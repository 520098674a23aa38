// AlphaBlend, looked up once at run time: msimg32.dll is no KnownDLL, so an
// import would be taken from the program's folder first.
#pragma once

#include <windows.h>

// AlphaBlend from the system folder's msimg32.dll; FALSE, drawing nothing,
// when it is missing.
BOOL AlphaBlendFromSystem(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
