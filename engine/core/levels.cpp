/*
 * Checks an index before returning a reference into the constant level table.
 */
#include "core/levels.h"

const Level& levelAt(int index) {
    return index >= 0 && index < kLevelCount ? kLevels[index] : kLevels[0];
}
