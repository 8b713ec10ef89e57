// What the controller keeps true of its game between commands: the engine's
// board is the record's position at the cursor, every ply is made by the side
// whose turn it was, and in a game against the computer the person is to move
// unless the game is over or the computer is thinking of its reply.
#ifndef CHECKERS_TESTS_SOUND_RECORD_H
#define CHECKERS_TESTS_SOUND_RECORD_H

#include <cstddef>
#include <string>
#include <vector>

#include "controller/checkers_board.h"
#include "support/test_support.h"

namespace testing_support {

// What is wrong with the board's game, or an empty text.
inline std::string unsound_record(const CheckersBoard& board) {
    const GameRecord& record = board.record();
    if (piecesOf(*board.game) != piecesOf(record.position())) {
        return "the engine's board is not the record's position at ply " +
               std::to_string(record.cursor());
    }
    const std::vector<Ply>& plies = record.plies();
    for (std::size_t i = 0; i < plies.size(); ++i) {
        const bool side1Due = i == 0 ? record.side1First() : !plies[i - 1].side1;
        if (plies[i].side1 != side1Due) {
            return "ply " + std::to_string(i + 1) + " (" + plies[i].text +
                   ") is a second move of side " + (plies[i].side1 ? "1" : "2") + " in a row";
        }
    }
    if (!board.twoPlayer && !board.gameOver() && !record.side1ToMove() && !board.thinking()) {
        return "the computer is to move at ply " + std::to_string(record.cursor()) +
               " and nothing plays its reply";
    }
    return {};
}

}  // namespace testing_support

#endif
