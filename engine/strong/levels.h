// The levels played by the strong search, after the six of core/levels.h.
#ifndef CHECKERS_ENGINE_STRONG_LEVELS_H
#define CHECKERS_ENGINE_STRONG_LEVELS_H

#include <string>

namespace strong {

struct StrongLevel {
    const char* statusName;
    const char* dialogName;
    int budgetMs;  // the thinking time of a move
};

constexpr int kStrongLevelCount = 2;
constexpr StrongLevel kStrongLevels[kStrongLevelCount] = {
    {"Grandmaster", "GRANDMASTER", 1000},
    {"Champion", "CHAMPION", 10000},
};

// The level of a name in any case, or nullptr.
const StrongLevel* findStrongLevel(const std::string& name);

}  // namespace strong

#endif
