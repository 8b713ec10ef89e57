// A position as bit masks: bit s stands for square number s (0 at the top
// row, where side 1's men crown, to 31 at the bottom row, four a row, the
// board drawn with side 1 at the bottom).
// Small enough to copy for every move the search makes.
#ifndef CHECKERS_ENGINE_BOARD_POSITION_H
#define CHECKERS_ENGINE_BOARD_POSITION_H

#include <cstdint>

namespace board {

using Mask = std::uint32_t;

// The two rule sets the program plays.
enum class Rules { Russian, English };

constexpr int kSide1 = 0;
constexpr int kSide2 = 1;

constexpr Mask bit(int square) {
    return Mask{1} << square;
}

// The number of squares in a mask, without a library call on any processor.
constexpr int countBits(Mask m) {
    m = m - ((m >> 1) & 0x55555555u);
    m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
    m = (m + (m >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>((m * 0x01010101u) >> 24);
}

struct Position {
    Mask pieces[2] = {0, 0};  // side 1's and side 2's
    Mask kings = 0;           // of both sides
    int toMove = kSide1;

    Mask occupied() const { return pieces[0] | pieces[1]; }
    Mask empty() const { return ~occupied(); }
    Mask men(int side) const { return pieces[side] & ~kings; }
    Mask kingsOf(int side) const { return pieces[side] & kings; }
    int pieceCount() const { return countBits(occupied()); }

    bool operator==(const Position& other) const {
        return pieces[0] == other.pieces[0] && pieces[1] == other.pieces[1] &&
               kings == other.kings && toMove == other.toMove;
    }
    bool operator!=(const Position& other) const { return !(*this == other); }
};

// The initial position, side 1 to move.
Position initialPosition();

// The board turned round for the other side: square s becomes square 31 - s,
// every piece changes sides and so does the move.
Position turnedRound(const Position& position);
// The same squares on the turned board.
Mask turnedRound(Mask squares);

}  // namespace board

#endif
