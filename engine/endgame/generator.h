// Builds the endgame database by retrograde analysis, slice by slice: every
// slice after the slices its captures and crownings lead to, a slice together
// with its mirror (the same material with the other side to move), since the
// quiet moves of one lead into the other.
#ifndef CHECKERS_ENGINE_ENDGAME_GENERATOR_H
#define CHECKERS_ENGINE_ENDGAME_GENERATOR_H

#include <cstdint>
#include <functional>
#include <stdexcept>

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
// hold yet, on `jobs` threads. `report` is called once a slice, on the
// calling thread, in the order the slices are finished.
void generate(Database& db, int pieces, int jobs,
              const std::function<void(const SliceReport&)>& report = {});

// The counts of a slice held by the database.
SliceReport countSlice(const Database& db, const Material& material);

}  // namespace endgame

#endif
