// The move the computer's search would play for either side, searched on a
// copy of the game's engine: the game's engine is left alone.
#ifndef CHECKERS_UI_HINT_H
#define CHECKERS_UI_HINT_H

#include "core/checkers.h"
#include "record/legal_moves.h"

// The search's choice for side 1 (side1 true) or side 2 in game's position at
// the given level. False when that side has no move.
bool find_hint(const Checkers& game, bool side1, Checkers::GameSkill level, LegalMove& hint);

#endif
