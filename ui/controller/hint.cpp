#include "controller/hint.h"

#include <string>
#include <vector>

bool find_hint(Checkers& game, bool side1, Checkers::GameSkill level, LegalMove& hint) {
    const std::vector<LegalMove> moves = legalMoves(game, side1);
    if (moves.empty()) {
        return false;
    }
    // The search always plays side 2, so side 1's position is handed over
    // turned, and the answer turned back. It runs on the game's own engine,
    // whose board and level are put back afterwards: a new engine would
    // reseed the random choice among equal moves.
    const std::string position = game.toString(false);
    const int depth = game.maxDepth;
    game.fromString(game.toString(side1));
    game.setSkill(level);
    game.go2();
    const std::string after = game.toString(side1);
    game.fromString(position);
    game.maxDepth = depth;
    for (const LegalMove& move : moves) {
        if (move.after == after) {
            hint = move;
            return true;
        }
    }
    return false;
}
