// Where the minimised frame draws its icon: pure arithmetic, free of Windows
// headers.
#pragma once

struct IconOrigin {
    int x;
    int y;
};

// Centres the icon, rounding half a pixel up; the divisions truncate toward
// zero, so an icon wider than the area lands at -5 for 20 - 32, not -6.
IconOrigin CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight);
