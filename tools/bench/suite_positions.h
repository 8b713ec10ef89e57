// The fixed positions of the search benchmark suite, side 2 to move.
#ifndef CHECKERS_TOOLS_SUITE_POSITIONS_H
#define CHECKERS_TOOLS_SUITE_POSITIONS_H

#include <cstddef>

#include "board/position.h"
#include "core/checkers.h"

struct SuitePosition {
    board::Rules rules;
    const char* name;
    // A position text, as the engine writes it.
    const char* text;
};

extern const SuitePosition kSuitePositions[];
extern const std::size_t kSuitePositionCount;

#endif
