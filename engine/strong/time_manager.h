// How long the strong search thinks on one move: a budget a move, the time
// spread by how settled the search looks. After each completed depth the
// search asks whether to begin another; while a depth runs it asks whether
// to give it up. A depth is begun while the time spent is under a soft
// bound, which grows when the best move changes or the value falls and
// shrinks while neither happens; a running depth is given up at the budget,
// or at 1.5 times it while the best move is in doubt. One legal move is
// answered at once.
#ifndef CHECKERS_ENGINE_STRONG_TIME_MANAGER_H
#define CHECKERS_ENGINE_STRONG_TIME_MANAGER_H

#include "strong/board_names.h"

namespace strong {

class TimeManager {
  public:
    // A new move: `budget` seconds (0 for no clock), `legalMoves` at the root.
    void start(double budget, int legalMoves);

    // A depth completed with this best move and value.
    void completed(const Move& best, int value);

    // Whether to begin another depth after `elapsed` seconds.
    bool stopAfterDepth(double elapsed) const;

    // Whether to give up the depth being searched; `failingLow`: its first
    // move has been found worse than the last depth's value and no other move
    // has replaced it yet.
    bool stopWithinDepth(double elapsed, bool failingLow) const;

    // The hard limit as a multiple of the budget.
    static constexpr double kHardLimit = 1.5;

  private:
    bool inDoubt() const;

    double budget_ = 0;
    bool onlyMove_ = false;
    int depths_ = 0;
    Move best_;
    int value_ = 0;
    double changes_ = 0;  // best-move changes, the older ones counting less
    int fall_ = 0;        // how far the value fell at the last depth, 0 if it rose
    int steadyDepths_ = 0;
};

}  // namespace strong

#endif
