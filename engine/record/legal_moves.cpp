#include "record/legal_moves.h"

#include "board/routes.h"
#include "core/board_adapter.h"

namespace {

LegalMove legalMoveOf(const board::Route& route) {
    LegalMove move;
    move.from = route.from;
    move.path = route.path;
    move.captured = route.captured;
    move.crowns = route.crowns;
    int codes[Checkers::kSquares];
    board::toCodes(route.after, codes);
    for (int s = 0; s < Checkers::kSquares; ++s) {
        move.after.set(s, codes[s]);
    }
    return move;
}

}  // namespace

std::vector<LegalMove> legalMoves(const board::Position& position, board::Rules rules) {
    std::vector<LegalMove> moves;
    for (const board::Route& route : board::routes(position, rules)) {
        moves.push_back(legalMoveOf(route));
    }
    return moves;
}

std::vector<LegalMove> legalMoves(Checkers& engine, bool side1) {
    return legalMoves(board::fromEngine(engine, side1 ? board::kSide1 : board::kSide2),
                      board::rulesOf(engine.type()));
}

void playMove(Checkers& engine, const LegalMove& move, bool side1) {
    const std::string before = engine.toString(false);
    move.after.placeOn(engine);
    if (side1) {
        engine.save_undo(before);
    }
}
