// The strong search's moves among the game record's legal moves.
#ifndef CHECKERS_ENGINE_STRONG_RECORD_MOVE_H
#define CHECKERS_ENGINE_STRONG_RECORD_MOVE_H

#include <vector>

#include "record/legal_moves.h"
#include "strong/movegen.h"
#include "strong/position.h"

namespace strong {

// The entry of `all` (the legal moves of `position`) that `move` makes: the
// same route when there is one, else the same position after it; -1 when none.
int findRecordMove(const std::vector<LegalMove>& all, const Position& position, const Move& move);

}  // namespace strong

#endif
