/*
 * Takes legal moves from board::routes, for a given position or one read off the engine, and plays
 * a move by writing the position it leads to onto the engine.
 */
#include "record/legal_moves.h"

#include "core/board_adapter.h"

std::vector<LegalMove> legalMoves(const board::Position& position, board::Rules rules) {
    return board::routes(position, rules);
}

std::vector<LegalMove> legalMoves(Checkers& engine, bool side1) {
    return legalMoves(board::fromEngine(engine, side1 ? board::kSide1 : board::kSide2),
                      board::rulesOf(engine.type()));
}

void playMove(Checkers& engine, const LegalMove& move, bool side1) {
    // Taken first, as toEngine replaces the board.
    const std::string before = engine.toString(false);
    board::toEngine(move.after, engine);
    if (side1) {
        engine.save_undo(before);
    }
}
