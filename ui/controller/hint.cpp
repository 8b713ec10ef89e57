#include "controller/hint.h"

#include <memory>
#include <string>
#include <vector>

#include "controller/board_marks.h"
#include "rules/rules.h"

bool find_hint(const Checkers& game, bool side1, Checkers::GameSkill level, LegalMove& hint) {
    // A copy, not a new engine: a new engine would reseed the random choice
    // among equal moves.
    const std::unique_ptr<Checkers> search = copyEngine(game);
    const std::vector<LegalMove> moves = legalMoves(*search, side1);
    if (moves.empty()) {
        return false;
    }
    // The search always plays side 2, so side 1's position is handed over
    // turned, and the answer turned back.
    const Position position = Position::of(game);
    (side1 ? position.turned() : position).placeOn(*search);
    search->setSkill(level);
    search->go2();
    const Position searched = Position::of(*search);
    const Position after = side1 ? searched.turned() : searched;
    for (const LegalMove& move : moves) {
        if (move.after == after) {
            hint = move;
            return true;
        }
    }
    return false;
}

void ShownHint::show(const LegalMove& move, const GameMoment& at) {
    squares_ = squares_of(move);
    moment_ = at;
}

std::vector<int> ShownHint::squares_at(const GameMoment& now) const {
    return moment_ == now ? squares_ : std::vector<int>();
}
