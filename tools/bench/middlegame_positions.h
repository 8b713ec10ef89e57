// Middlegame positions of both rule sets that the strong search's
// benchmarks search: its speed and its node count at a fixed depth.
#ifndef CHECKERS_TOOLS_BENCH_MIDDLEGAME_POSITIONS_H
#define CHECKERS_TOOLS_BENCH_MIDDLEGAME_POSITIONS_H

#include <cstddef>

#include "board/position.h"

struct MiddlegamePosition {
    board::Rules rules;
    const char* fen;
};

extern const MiddlegamePosition kMiddlegamePositions[];
extern const std::size_t kMiddlegamePositionCount;

#endif
