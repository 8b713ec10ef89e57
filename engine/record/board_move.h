// The board's moves among the game record's legal moves.
#ifndef CHECKERS_ENGINE_RECORD_BOARD_MOVE_H
#define CHECKERS_ENGINE_RECORD_BOARD_MOVE_H

#include <vector>

#include "board/movegen.h"
#include "record/legal_moves.h"

// The move as the game record names it: route, pieces taken in the order they
// are jumped, and the position after it.
LegalMove toLegalMove(const board::Position& before, const board::Move& move);

// The entry of `all` (the legal moves of `position`) that `move` makes: the
// same route when there is one, else the same position after it; -1 when none.
int findRecordMove(const std::vector<LegalMove>& all, const board::Position& position,
                   const board::Move& move);

#endif
