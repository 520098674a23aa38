// The program's version, in the two forms the version block needs.
#pragma once

#define TESSARIN_VERSION_NUMBERS 1, 0, 1, 102
#define TESSARIN_VERSION_TEXT "1.0.1.102"
