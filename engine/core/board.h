// The board's vocabulary, shared by the engine, the tools and the tests.
//
// The board is an array of 54 entries. The 32 playable squares sit in eight
// rows of four, the first row at index 6; the entries between the rows and
// around them are the border. A diagonal step is one of four offsets, so a
// route stops where it meets a border entry without any bounds test.
//
// Square number s (0 at the top row, where side 1's men crown, to 31 at the
// bottom row, where side 2's men crown) is index kRowStart[s / 4] + s % 4.
#ifndef CHECKERS_ENGINE_BOARD_H
#define CHECKERS_ENGINE_BOARD_H

#include <algorithm>

namespace draughts {

constexpr int kBoardSize = 54;
constexpr int kSquares = 32;
constexpr int kRows = 8;
constexpr int kSquaresPerRow = 4;
// The first and last playable squares; the border entries between them are
// in the same range.
constexpr int kFirstIndex = 6;
constexpr int kLastIndex = 47;

// The board index of each row's first square.
constexpr int kRowStart[kRows] = {6, 11, 17, 22, 28, 33, 39, 44};

constexpr int indexOfSquare(int square) {
    return kRowStart[square / kSquaresPerRow] + square % kSquaresPerRow;
}

// The four diagonal steps: toward the top row (-6, -5) and toward the bottom
// row (+5, +6). Every direction loop runs in this order; the choice among
// equal capture routes follows from it.
constexpr int kUpLeft = -6;
constexpr int kUpRight = -5;
constexpr int kDownLeft = 5;
constexpr int kDownRight = 6;
constexpr int kDirections[4] = {kUpLeft, kUpRight, kDownLeft, kDownRight};

// The far rows: side 1's men crown on the top row (indices 6 to 9), side 2's
// on the bottom row (44 to 47). Only playable indices are ever asked.
constexpr bool onSide1CrowningRow(int index) {
    return index <= 9;
}
constexpr bool onSide2CrowningRow(int index) {
    return index > 42;
}

// Search values fall by this much for every ply by which a loss comes sooner.
constexpr int kLossPerPly = 10;

// The colour swap of a piece code: the position as the other side sees it
// has every man and king change sides (1 <-> 5, 2 <-> 4) and keeps FREE (3).
// BLOCKED (0) would read 6, which is no code at all: that is why the turned
// views below touch only the 32 playable squares and leave the border
// BLOCKED, and why a jumped piece (BLOCKED until its capture is complete) is
// taken off the board before a position is turned.
constexpr int swapColour(int code) {
    return 6 - code;
}

// The two diagonals that cross the one a jump went along, in the order they
// are tried.
struct Across {
    int first;
    int second;
};

constexpr Across across(int dir) {
    return dir == kUpLeft || dir == kDownRight ? Across{kUpRight, kDownLeft}
                                               : Across{kUpLeft, kDownRight};
}

// Copies the playable squares and the border entries between them.
inline void copyPlayable(const int* from, int* to) {
    std::copy(from + kFirstIndex, from + kLastIndex + 1, to + kFirstIndex);
}

}  // namespace draughts

#endif
