#include "record/draw_rules.h"

#include "core/board_adapter.h"

namespace {

board::Position boardOf(const Position& position, bool side1ToMove) {
    return board::fromRecordPosition(position, side1ToMove ? board::kSide1 : board::kSide2);
}

}  // namespace

DrawVerdict findDraw(const Layout& layout, const Position& start, bool side1First,
                     const std::vector<Ply>& plies, int count) {
    const int n = count < 0 || count > static_cast<int>(plies.size())
                      ? static_cast<int>(plies.size())
                      : count;
    board::GameDraws draws;
    draws.reset(layout.rules, boardOf(start, side1First));
    for (int p = 0; p < n; ++p) {
        draws.push(boardOf(plies[p].move.after, !plies[p].side1));
        if (draws.firstWithin(p + 1).found()) {
            break;
        }
    }
    return draws.firstWithin(n);
}
