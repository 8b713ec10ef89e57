// Where the 32 dark squares lie on the 8 x 8 grid as the board is drawn
// (row 0 at the top, column 0 at the left; square 0 is in row 0, column 1).
#ifndef CHECKERS_ENGINE_SQUARE_GEOMETRY_H
#define CHECKERS_ENGINE_SQUARE_GEOMETRY_H

#include "core/board.h"

namespace draughts {

constexpr int kColumns = 8;

struct Cell {
    int row;
    int column;
};

constexpr Cell cellOf(int square) {
    const int row = square / kSquaresPerRow;
    return {row, 2 * (square % kSquaresPerRow) + (row % 2 == 0 ? 1 : 0)};
}

// The dark square on a cell, or -1 for a light cell or one off the grid.
constexpr int squareAt(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || (row + column) % 2 == 0) {
        return -1;
    }
    return kSquaresPerRow * row + column / 2;
}

// Whether `square` lies strictly between squares a and b of one diagonal.
constexpr bool between(int square, int a, int b) {
    const Cell p = cellOf(square);
    const Cell from = cellOf(a);
    const Cell to = cellOf(b);
    const int rows = to.row - from.row;
    const int columns = to.column - from.column;
    if (rows == 0 || (rows != columns && rows != -columns)) {
        return false;
    }
    const int r = p.row - from.row;
    const int c = p.column - from.column;
    const int step = rows > 0 ? 1 : -1;
    const int along = r * step;  // steps from a toward b
    return along > 0 && along < rows * step && c * rows == r * columns;
}

}  // namespace draughts

#endif
