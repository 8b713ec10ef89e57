/*
 * Keeps a ply count only while fewer plies than those played are shown.
 */
#include "controller/browse_cursor.h"

#include <algorithm>

bool BrowseCursor::show(int plies, int played) {
    const int shown = std::clamp(plies, 0, std::max(played, 0));
    if (shown == played) {
        shown_.reset();
    } else {
        shown_ = shown;
    }
    return browsing();
}
