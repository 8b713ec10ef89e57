/*
 * Builds the board's square sets once, in a constructor that walks neighbour() from square to
 * square. The order of its passes matters: the centres need the coordinates, the corners need the
 * coordinates and the diagonals, and backRank needs the single corners. forwardCone grows out of
 * entries filled earlier in its own loop. geometry() hands out the one shared table.
 */
#include "board/geometry.h"

#include <algorithm>
#include <cstdlib>

namespace board {

namespace {

constexpr int kRowStep[4] = {-1, -1, 1, 1};
constexpr int kFileStep[4] = {-1, 1, -1, 1};

// The length of the whole diagonal through a square along directions d and its opposite.
Mask diagonalThrough(int square, int d) {
    constexpr int kOpposite[4] = {3, 2, 1, 0};
    Mask m = bit(square);
    for (int t = neighbour(square, d); t >= 0; t = neighbour(t, d)) {
        m |= bit(t);
    }
    for (int t = neighbour(square, kOpposite[d]); t >= 0; t = neighbour(t, kOpposite[d])) {
        m |= bit(t);
    }
    return m;
}

}  // namespace

// The arrays are zeroed because ray is filled with |=, which needs an empty mask to start from.
BoardGeometry::BoardGeometry() : row(), file(), forwardCone(), backRank(), ray() {
    for (int s = 0; s < 32; ++s) {
        for (int d = 0; d < 4; ++d) {
            for (int t = neighbour(s, d); t >= 0; t = neighbour(t, d)) {
                ray[s][d] |= bit(t);
            }
        }
    }
    // Coordinates by walking the neighbours from square 0.
    bool known[32] = {};
    // A square is marked known before it is queued, so it enters once and 32 places suffice.
    int queue[32];
    int head = 0;
    int tail = 0;
    queue[tail++] = 0;
    known[0] = true;
    row[0] = 0;
    file[0] = 0;
    while (head < tail) {
        const int s = queue[head++];
        for (int d = 0; d < 4; ++d) {
            const int t = neighbour(s, d);
            if (t >= 0 && !known[t]) {
                known[t] = true;
                row[t] = row[s] + kRowStep[d];
                file[t] = file[s] + kFileStep[d];
                queue[tail++] = t;
            }
        }
    }
    // Files so far are relative to square 0, and a square to its left has a negative one;
    // subtracting the smallest makes the leftmost file 0.
    const int minFile = *std::min_element(file, file + 32);
    for (int& f : file) {
        f -= minFile;
    }
    for (int s = 0; s < 32; ++s) {
        for (int d = 0; d < 2; ++d) {
            const Mask diagonal = diagonalThrough(s, d);
            const int length = __builtin_popcount(diagonal);
            if (length == 8) {
                longDiagonal |= diagonal;
            } else if (length == 7) {
                doubleDiagonal |= diagonal;
            }
        }
        if ((row[s] == 3 || row[s] == 4) && file[s] >= 2 && file[s] <= 5) {
            centre |= bit(s);
        }
        if ((row[s] >= 2 && row[s] <= 5) && file[s] >= 1 && file[s] <= 6) {
            wideCentre |= bit(s);
        }
    }
    for (int s = 0; s < 32; ++s) {
        const bool edgeRow = row[s] == 0 || row[s] == 7;
        const bool edgeFile = file[s] == 0 || file[s] == 7;
        // The double diagonals touch the board's edge only at their ends, so the edge test picks
        // out those four squares.
        if ((doubleDiagonal & bit(s)) && (edgeRow || edgeFile)) {
            doubleCorners |= bit(s);
        }
        if ((longDiagonal & bit(s)) && edgeRow && edgeFile) {
            singleCorners |= bit(s);
        }
    }
    for (int s = 0; s < 32; ++s) {
        // Side 1's back row is square 28's row, side 2's square 0's.
        system[kSide1] |= (file[s] % 2 == file[28] % 2) ? bit(s) : 0;
        system[kSide2] |= (file[s] % 2 == file[0] % 2) ? bit(s) : 0;
    }
    for (int side = 0; side < 2; ++side) {
        const int d0 = side == kSide1 ? 0 : 2;
        // Farthest rows first, so that a square's cone is built from its neighbours'.
        for (int k = 0; k < 32; ++k) {
            const int s = side == kSide1 ? k : 31 - k;
            Mask cone = 0;
            for (int d = d0; d < d0 + 2; ++d) {
                const int t = neighbour(s, d);
                if (t >= 0) {
                    cone |= bit(t) | forwardCone[side][t];
                }
            }
            forwardCone[side][s] = cone;
        }
    }
    for (int s = 0; s < 32; ++s) {
        if (row[s] != 0 && row[s] != 7) {
            backRank[s] = -1;
            continue;
        }
        // Each edge row holds one single corner, so 99 is always replaced. Squares in a row are
        // two files apart: one that stands six files from the corner gets 6 / 2 = 3.
        int nearest = 99;
        for (int c = 0; c < 32; ++c) {
            if ((singleCorners & bit(c)) && row[c] == row[s]) {
                nearest = std::abs(file[c] - file[s]) / 2;
            }
        }
        backRank[s] = nearest;
    }
}

int BoardGeometry::distance(int a, int b) const {
    // The larger difference is the number of single diagonal steps on an empty board: 2 rows and 4
    // files apart gives 4.
    return std::max(std::abs(row[a] - row[b]), std::abs(file[a] - file[b]));
}

const BoardGeometry& geometry() {
    // Built at the first call and then shared; a local static is initialised once even when
    // threads arrive together.
    static const BoardGeometry table;
    return table;
}

}  // namespace board
