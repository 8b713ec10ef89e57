// The move the computer's search would play for either side. The engine's
// board, level and history are as they were afterwards.
#ifndef CHECKERS_UI_HINT_H
#define CHECKERS_UI_HINT_H

#include "core/checkers.h"
#include "record/legal_moves.h"

// The search's choice for side 1 (side1 true) or side 2 in game's position at
// the given level. False when that side has no move.
bool find_hint(Checkers& game, bool side1, Checkers::GameSkill level, LegalMove& hint);

#endif
