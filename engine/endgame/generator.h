// Builds the endgame database by retrograde analysis, slice by slice: every
// slice after the slices its captures and crownings lead to, a slice together
// with its mirror (the same material with the other side to move), since the
// quiet moves of one lead into the other.
#ifndef CHECKERS_ENGINE_ENDGAME_GENERATOR_H
#define CHECKERS_ENGINE_ENDGAME_GENERATOR_H

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "endgame/database.h"

namespace endgame {

struct SliceReport {
    Material material;
    std::uint64_t positions = 0;
    std::uint64_t wins = 0;
    std::uint64_t draws = 0;
    std::uint64_t losses = 0;
    int longestWin = 0;  // the largest distance to conversion of a win
    double seconds = 0;
};

// Thrown when a distance does not fit in a value.
class DistanceOverflow : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Fills `db` with every slice of `pieces` pieces or fewer that it does not
// hold yet, and with the slices of `extra` and those they lead to, on `jobs`
// threads. `report` is called once a slice, on the calling thread, in the
// order the slices are finished.
void generate(Database& db, int pieces, int jobs,
              const std::function<void(const SliceReport&)>& report = {},
              const std::vector<Material>& extra = {});

// Checks a value against the values of the position's moves (a win at d has
// a move to a loss at d - 1 or a winning conversion at 1 and none better; a
// loss at d has every move to a win, the longest at d - 1; a draw has no
// move to a loss and one to a draw). Since every distance is finite, a slice
// that passes at every index, over smaller slices that pass, holds the true
// values. False, with the reason, at the first disagreement.
bool verifyPosition(const Database& db, const Position& position, std::string& reason);
// verifyPosition at every index of the slice; the first failure's reason.
bool verifySlice(const Database& db, const Material& material, std::string& reason);

// The counts of a slice held by the database.
SliceReport countSlice(const Database& db, const Material& material);

}  // namespace endgame

#endif
