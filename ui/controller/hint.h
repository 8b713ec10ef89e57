// The move the computer's search would play for either side, searched on a
// copy of the game's engine: the game's engine is left alone.
#ifndef CHECKERS_UI_HINT_H
#define CHECKERS_UI_HINT_H

#include <vector>

#include "controller/game_moment.h"
#include "core/checkers.h"
#include "record/legal_moves.h"

// The search's choice for side 1 (side1 true) or side 2 in game's position at
// the given level. False when that side has no move.
bool find_hint(const Checkers& game, bool side1, Checkers::GameSkill level, LegalMove& hint);

// The hint on show: the squares of the move found, for the moment it was
// found in; it goes when the game moves on.
class ShownHint {
  public:
    void show(const LegalMove& move, const GameMoment& at);
    // Its squares while the game stands at that moment, else none.
    std::vector<int> squares_at(const GameMoment& now) const;
    void clear() { squares_.clear(); }

  private:
    std::vector<int> squares_;
    GameMoment moment_{};
};

#endif
