// The process-wide defence against DLLs planted in the program's folder or
// the working directory, taken first thing at start-up.
#pragma once

// Later loads by bare name search the system folder only where the system can
// be told so (SetDefaultDllDirectories: Windows 8, or 7 and Vista with its
// update); elsewhere the working directory at least leaves the search
// (SetDllDirectoryW: XP SP1 and later). Both are looked up at run time.
void RestrictDllSearchToSystem();
