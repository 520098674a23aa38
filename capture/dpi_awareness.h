// Makes the process DPI-aware before its first window, so that every
// coordinate it sees and uses is a physical pixel.
#pragma once

// Per-monitor awareness (version 2 where there is one), else system
// awareness, else nothing (Windows XP). Every function is looked up at run
// time. Call before any window exists.
void BecomeDpiAware();
