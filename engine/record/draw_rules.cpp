/*
 * Feeds a record's positions one by one to the board's draw counter and returns its verdict.
 */
#include "record/draw_rules.h"

#include "core/board_adapter.h"

DrawVerdict findDraw(const Layout& layout, const board::Position& start, bool side1First,
                     const std::vector<Ply>& plies, int count) {
    const int n = count < 0 || count > static_cast<int>(plies.size())
                      ? static_cast<int>(plies.size())
                      : count;
    board::GameDraws draws;
    board::Position first = start;
    // The turn comes from side1First, whatever start itself says.
    first.toMove = side1First ? board::kSide1 : board::kSide2;
    draws.reset(layout.rules, first);
    for (int p = 0; p < n; ++p) {
        draws.push(plies[p].move.after);
        // After ply p, p + 1 plies are in; later ones cannot change the first draw.
        if (draws.firstWithin(p + 1).found()) {
            break;
        }
    }
    return draws.firstWithin(n);
}
