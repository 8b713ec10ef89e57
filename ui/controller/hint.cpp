#include "controller/hint.h"

#include <memory>
#include <string>
#include <vector>

#include "controller/board_marks.h"
#include "core/board_adapter.h"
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
    const board::Position position = board::fromEngine(game, side1 ? board::kSide1 : board::kSide2);
    board::toEngine(side1 ? board::turnedRound(position) : position, *search);
    search->setSkill(level);
    search->go2();
    const board::Position searched = board::fromEngine(*search, board::kSide1);
    const board::Position after = side1 ? board::turnedRound(searched) : searched;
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
