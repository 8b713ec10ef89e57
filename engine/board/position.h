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

// The same squares on the board turned round: square s becomes square 31 - s,
// which reverses the bits.
inline Mask turnedRound(Mask m) {
    m = ((m >> 1) & 0x55555555u) | ((m & 0x55555555u) << 1);
    m = ((m >> 2) & 0x33333333u) | ((m & 0x33333333u) << 2);
    m = ((m >> 4) & 0x0f0f0f0fu) | ((m & 0x0f0f0f0fu) << 4);
    m = ((m >> 8) & 0x00ff00ffu) | ((m & 0x00ff00ffu) << 8);
    return (m >> 16) | (m << 16);
}

// The board turned round for the other side: every piece changes sides and so
// does the move.
inline Position turnedRound(const Position& p) {
    Position out;
    out.pieces[kSide1] = turnedRound(p.pieces[kSide2]);
    out.pieces[kSide2] = turnedRound(p.pieces[kSide1]);
    out.kings = turnedRound(p.kings);
    out.toMove = 1 - p.toMove;
    return out;
}

}  // namespace board

#endif
