/*
 * Computes the top-left corner that centres an icon in a client area.
 */
#include "frame/rules/icon_position.h"

IconOrigin CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}
