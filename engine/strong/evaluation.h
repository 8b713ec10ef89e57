// The static evaluation of the strong search, one set of terms a rule set,
// in hundredths of a man, from the view of the side to move.
#ifndef CHECKERS_ENGINE_STRONG_EVALUATION_H
#define CHECKERS_ENGINE_STRONG_EVALUATION_H

#include "strong/board_names.h"

namespace strong {

constexpr int kManValue = 100;

int evaluate(const Position& position, Rules rules);

}  // namespace strong

#endif
