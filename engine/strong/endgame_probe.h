// The seam through which the search asks an endgame database. With none
// installed the search works on its own.
#ifndef CHECKERS_ENGINE_STRONG_ENDGAME_PROBE_H
#define CHECKERS_ENGINE_STRONG_ENDGAME_PROBE_H

#include "strong/board_names.h"

namespace strong {

struct ProbeResult {
    enum class Outcome { Win, Draw, Loss };
    Outcome outcome = Outcome::Draw;  // for the side to move
    // Plies to the end of the game (or to the conversion) when known, else -1;
    // the search prefers the quicker win and the slower loss.
    int plies = -1;
};

class EndgameProbe {
  public:
    virtual ~EndgameProbe() = default;
    // Positions of at most this many pieces are asked.
    virtual int maxPieces() const = 0;
    // False when the position is not in the database. Called from the
    // searching thread only.
    virtual bool probe(const Position& position, Rules rules, ProbeResult& result) = 0;
};

}  // namespace strong

#endif
