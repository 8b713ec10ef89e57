// A game of random legal moves, for the record's and the reader's tests and
// the random-game writer.
#ifndef CHECKERS_TESTS_RANDOM_GAME_H
#define CHECKERS_TESTS_RANDOM_GAME_H

#include <random>
#include <vector>

#include "record/game_record.h"
#include "record/legal_moves.h"
#include "rules/rules.h"

namespace testing_support {

// Adds up to `plies` random legal plies to the record from the position it
// has reached. A side without a move loses, which ends the game; with
// stopAtDraw a draw by the rules ends it too.
inline void playRandom(GameRecord& record, int plies, std::mt19937& random,
                       bool stopAtDraw = false) {
    bool side1 = record.side1ToMove();
    for (int p = 0; p < plies; ++p) {
        const std::vector<LegalMove> moves = legalMoves(record.position(), record.layout().rules);
        if (moves.empty()) {
            record.setResult(side1 ? GameResult::Side2Won : GameResult::Side1Won);
            return;
        }
        const LegalMove& m = moves[random() % moves.size()];
        record.add(m, side1, moves);
        side1 = !side1;
        const DrawVerdict draw = stopAtDraw ? record.draw() : DrawVerdict{};
        if (draw.found()) {
            record.setResult(GameResult::Draw, draw.kind);
            return;
        }
    }
}

}  // namespace testing_support

#endif
