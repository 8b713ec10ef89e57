// Every legal move of a position as a whole route: the square it starts on,
// each square it lands on, each piece it takes, whether it crowns and the
// position it leads to. The game record, the notation and the readers of
// games name moves by their routes, so two routes to the same position are
// two entries here, where the search's generator (movegen.h) keeps one.
//
// The order is the one the player's rule sets generate in: the board seen by
// the side to move as side 2 sees it (turned round for side 1), its pieces in
// square order, the directions up-left, up-right, down-left, down-right, a
// flying king's landing squares tried for a jump across before straight on
// and, when it can jump no more, ended on from the farthest square back.
#ifndef CHECKERS_ENGINE_BOARD_ROUTES_H
#define CHECKERS_ENGINE_BOARD_ROUTES_H

#include <vector>

#include "board/position.h"

namespace board {

struct Route {
    int from = -1;
    // The landing squares in order: one for a plain move, one per jump for a capture.
    std::vector<int> path;
    // The squares of the pieces taken, in the order they are jumped.
    std::vector<int> captured;
    bool crowns = false;
    // The position after the move, the other side to move.
    Position after;

    int to() const { return path.back(); }
    bool isCapture() const { return !captured.empty(); }
};

// Every legal move of the side to move, each distinct route once.
std::vector<Route> routes(const Position& position, Rules rules);

}  // namespace board

#endif
