// Move generation on bit masks for both rule sets, as this program plays them.
//
// Russian: men move forward and capture in all four directions; kings fly
// (move and capture any distance, landing on any free square behind the
// piece taken, but on one from which the capture goes on when there is one);
// a man reaching the far row during a capture goes on as a king. English:
// men move and capture forward only; kings step one square in all four
// directions; a man reaching the far row ends its move. Under both, captures
// are compulsory, any capture route may be chosen, and the pieces taken stay
// on the board until the move is complete: none is jumped twice and they
// block the way.
//
// Moves that lead to the same position are generated once.
#ifndef CHECKERS_ENGINE_BOARD_MOVEGEN_H
#define CHECKERS_ENGINE_BOARD_MOVEGEN_H

#include <cstdint>

#include "board/position.h"
#include "board/steps.h"

namespace board {

// A capture takes at most the twelve pieces one side starts with; in a
// position with more pieces of a side a longer route ends after twelve jumps.
constexpr int kMaxLandings = 12;
// Far above the moves of any position that arises in play; a generator that
// meets more keeps the first ones.
constexpr int kMaxMoves = 192;

struct Move {
    Mask captured = 0;  // the squares of the pieces taken
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t crowns = 0;  // a man that ends the move as a king
    std::uint8_t landings = 0;
    std::uint8_t path[kMaxLandings] = {};  // the landing squares in order

    bool isCapture() const { return captured != 0; }
};

struct MoveList {
    Move moves[kMaxMoves];
    int count = 0;

    const Move* begin() const { return moves; }
    const Move* end() const { return moves + count; }
};

// Every legal move of the side to move: its captures when it has one, else its
// plain moves.
void generateMoves(const Position& position, Rules rules, MoveList& out);
// The same, for a caller that knows hasCapture's answer.
void generateMoves(const Position& position, Rules rules, MoveList& out, bool mustCapture);

// The moves of a position where the set of capturers (steps.h) is not empty.
void generateCaptures(const Position& position, Rules rules, Mask capturers, MoveList& out);

// Whether the side to move (or `side`) has a capture.
bool hasCapture(const Position& position, Rules rules);
bool hasCapture(const Position& position, Rules rules, int side);

// Whether the side to move has any legal move at all.
bool hasMove(const Position& position, Rules rules);

// The position after a move of the side to move; the other side moves next.
inline Position afterMove(const Position& p, const Move& m) {
    // Field by field, not a copy of the whole: the position was most often
    // just written field by field, and a wide read of it would wait for that.
    Position next;
    const int side = p.toMove;
    const Mask fromBit = bit(m.from);
    const Mask toBit = bit(m.to);
    const bool king = (p.kings & fromBit) != 0 || m.crowns;
    next.pieces[side] = (p.pieces[side] & ~fromBit) | toBit;
    next.pieces[1 - side] = p.pieces[1 - side] & ~m.captured;
    next.kings = (p.kings & ~fromBit & ~m.captured) | (king ? toBit : 0);
    next.toMove = 1 - side;
    return next;
}

// The number of move sequences `depth` plies deep, moves to the same position
// counted once at every node.
std::uint64_t perft(const Position& position, Rules rules, int depth);

// The geometry: the neighbour of a square in a direction (0 up-left, 1
// up-right, 2 down-left, 3 down-right, "up" toward square 0), -1 off the board.
inline int neighbour(int square, int direction) {
    return steps::kGeometry.step[square][direction];
}
// The squares of the row where the side's men crown.
constexpr Mask crowningRow(int side) {
    return side == kSide1 ? Mask{0x0000000fu} : Mask{0xf0000000u};
}

}  // namespace board

#endif
