// A position as bit masks: bit s stands for square number s (0 at the top
// row, where side 1's men crown, to 31 at the bottom row, as in core/board.h).
// Small enough to copy for every move the search makes.
#ifndef CHECKERS_ENGINE_STRONG_POSITION_H
#define CHECKERS_ENGINE_STRONG_POSITION_H

#include <cstdint>
#include <string>

#include "core/checkers.h"
#include "record/notation.h"

namespace strong {

using Mask = std::uint32_t;

enum class Rules { Russian, English };

// Checkers::RUSSIAN gives Russian, every other id English, as the program does.
Rules rulesOf(int checkersRules);
int checkersRulesOf(Rules rules);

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

// Piece codes as Checkers::Piece has them, square number order. A code that
// is no piece reads as an empty square.
Position fromCodes(const int codes[Checkers::kSquares], int toMove);
void toCodes(const Position& position, int codes[Checkers::kSquares]);

// The engine's board, and back (through Checkers::setup).
Position fromEngine(const Checkers& engine, int toMove);
bool toEngine(const Position& position, Checkers& engine);

// The position text Checkers::toString(false) writes, and back; false (and
// `out` untouched) for a text Checkers::fromString would refuse.
std::string toText(const Position& position);
bool fromText(const std::string& text, int toMove, Position& out);

// FEN through record/fen.h.
std::string toFen(const Position& position, const Layout& layout);
bool fromFen(const std::string& fen, const Layout& layout, Position& out, std::string& error);

}  // namespace strong

#endif
