// Whether the tests run under Wine, for the few checks where Wine differs
// from Windows.
#pragma once

// True when ntdll is Wine's (it exports wine_get_version).
bool RunsUnderWine();
