/*
 * Replays a game with the two sides exchanged. Each ply is turned round, looked up among the legal
 * moves of the turned game and added as the move found there, so the new record is built from
 * moves generated for its own positions. Plies after the cursor are not carried over.
 */
#include "controller/turned_record.h"

#include <vector>

#include "record/legal_moves.h"

namespace {

int turned_square(int square) {
    // A half turn of the board: square 0 becomes 31 and 5 becomes 26, and turning twice gives the
    // square back.
    return Checkers::kSquares - 1 - square;
}

}  // namespace

GameRecord turned_record(const GameRecord& record) {
    const Layout layout{record.layout().rules, !record.layout().side1IsWhite};
    GameRecord turned(layout, board::turnedRound(record.start()), !record.side1First());
    const std::vector<Ply>& plies = record.plies();
    for (int i = 0; i < record.cursor(); ++i) {
        const Ply& ply = plies[static_cast<std::size_t>(i)];
        const bool side1 = !ply.side1;
        const board::Position after = board::turnedRound(ply.move.after);
        std::vector<int> turned_path;
        for (int square : ply.move.path) {
            turned_path.push_back(turned_square(square));
        }
        const std::vector<LegalMove> moves = legalMoves(turned.position(), layout.rules);
        bool found = false;
        for (const LegalMove& move : moves) {
            // The resulting position alone may not tell two capture routes apart, so the start and
            // the path must match as well.
            if (move.after == after && move.from == turned_square(ply.move.from) &&
                move.path == turned_path) {
                turned.add(move, side1, moves);
                found = true;
                break;
            }
        }
        if (!found) {
            // Not reached for a record of legal moves: the game goes on from
            // the position it reached rather than with a wrong history.
            turned.reset(layout, board::turnedRound(record.position()), !record.side1ToMove());
            return turned;
        }
    }
    return turned;
}
