// The levels played by the strong search, after the six of core/levels.h.
#ifndef CHECKERS_ENGINE_STRONG_LEVELS_H
#define CHECKERS_ENGINE_STRONG_LEVELS_H

#include <string>

#include "strong/board_names.h"

namespace strong {

class LearnedEvaluation;

struct StrongLevel {
    const char* statusName;
    const char* dialogName;
    int budgetMs;  // the thinking time of a move
    // What a draw costs the level (SearchRequest::contempt). Champion plays
    // people, who are weaker: it plays on for a win where a draw is equal.
    // Grandmaster is measured against stronger programs and takes its draws.
    int contempt;
};

constexpr int kStrongLevelCount = 2;
constexpr StrongLevel kStrongLevels[kStrongLevelCount] = {
    {"Grandmaster", "GRANDMASTER", 1000, 0},
    {"Champion", "CHAMPION", 10000, 30},
};

// The level of a name in any case, or nullptr.
const StrongLevel* findStrongLevel(const std::string& name);

// What the strong levels evaluate with under a rule set: the installed
// learned weights where matches have found them stronger and they can be
// read, else null (the hand-written evaluation).
const LearnedEvaluation* levelEvaluation(Rules rules);

}  // namespace strong

#endif
