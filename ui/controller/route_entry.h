// A move entered click by click. The first click after the start names either
// the end of the move or its first landing square; when the routes that fit
// still differ, the entry waits for the landing square where they part, and
// so on until the routes left all take the same pieces to the same position.
#ifndef CHECKERS_UI_ROUTE_ENTRY_H
#define CHECKERS_UI_ROUTE_ENTRY_H

#include <vector>

#include "record/legal_moves.h"

class RouteEntry {
  public:
    enum class Outcome {
        NoMove,   // the click names no move from the start: the entry is over
        Waiting,  // several different routes fit: more landing squares are needed
        Chosen,   // one move fits: chosen() holds it
    };

    // A click on square with start square from selected; moves are the legal
    // moves of the side to move. While waiting, a click on a landing square
    // that the routes left share keeps the entry waiting; a click that does
    // not continue a waiting entry abandons it and starts afresh.
    Outcome click(int from, int square, const std::vector<LegalMove>& moves);
    void clear();

    bool waiting() const { return !candidates_.empty(); }
    // The move of the last Chosen outcome.
    const LegalMove& chosen() const { return chosen_; }
    // While waiting: the start followed by the landing squares that every
    // remaining route shares.
    std::vector<int> route() const;
    // While waiting: the landing squares where the remaining routes part.
    std::vector<int> next_squares() const;
    // While waiting: the end that every remaining route shares, or -1.
    int common_end() const;

  private:
    Outcome settle();

    int from_ = -1;
    std::vector<LegalMove> candidates_;
    std::vector<int> shared_;
    LegalMove chosen_;
};

// Whether two moves take the same pieces and leave the same position, so
// that it does not matter which of them is played.
bool same_effect(const LegalMove& a, const LegalMove& b);

#endif
