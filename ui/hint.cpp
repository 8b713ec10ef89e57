#include "hint.h"

#include <memory>
#include <string>
#include <vector>

#include "rules.h"

bool find_hint(Checkers& game, bool side1, Checkers::GameSkill level, LegalMove& hint) {
    const std::vector<LegalMove> moves = legalMoves(game, side1);
    if (moves.empty()) {
        return false;
    }
    // The search always plays side 2, so side 1's position is handed over
    // turned, and the answer turned back.
    const std::unique_ptr<Checkers> copy = makeEngine(game.type());
    if (!copy->fromString(game.toString(side1))) {
        return false;
    }
    copy->setSkill(level);
    copy->go2();
    const std::string after = copy->toString(side1);
    for (const LegalMove& move : moves) {
        if (move.after == after) {
            hint = move;
            return true;
        }
    }
    return false;
}
