// Square sets and distances the evaluation reads, found from the move
// generator's neighbours so that they follow the board's numbering.
#ifndef CHECKERS_ENGINE_BOARD_GEOMETRY_H
#define CHECKERS_ENGINE_BOARD_GEOMETRY_H

#include "board/movegen.h"

namespace board {

struct BoardGeometry {
    int row[32];              // 0 (square 0's row) to 7
    int file[32];             // 0 to 7
    Mask longDiagonal = 0;    // the main road, corner to corner (a1-h8)
    Mask doubleDiagonal = 0;  // the two diagonals of seven squares beside it (a7-g1, b8-h2)
    Mask doubleCorners = 0;   // the two squares of each double corner
    Mask singleCorners = 0;   // the ends of the main road
    Mask centre = 0;          // the four squares in the middle
    // A side's system: the files its back-row squares stand on, for the count of the move.
    Mask system[2] = {0, 0};
    Mask wideCentre = 0;  // the eight squares of the middle rows away from the edge
    // The squares a man of each side may still step on on its way to crowning.
    Mask forwardCone[2][32];
    // Each side's back row, as a rank from the single corner: 0 the corner, 3 the double corner.
    int backRank[32];
    // The squares along each direction from a square, nearest first (as movegen.h numbers them).
    Mask ray[32][4];

    BoardGeometry();
    int distance(int a, int b) const;
};

const BoardGeometry& geometry();

}  // namespace board

#endif
