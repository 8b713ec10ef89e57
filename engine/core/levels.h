// The six levels of play, with their two displayed spellings.
#ifndef CHECKERS_ENGINE_CORE_LEVELS_H
#define CHECKERS_ENGINE_CORE_LEVELS_H

#include "core/checkers.h"

// One level of play: the search depth, the name in the status line and the
// name in the settings dialog.
struct Level {
    Checkers::GameSkill skill;
    const char* statusName;
    const char* dialogName;
};

constexpr int kLevelCount = 6;
// In the order of their indices, shallowest first.
constexpr Level kLevels[kLevelCount] = {
    {Checkers::BEGINNER, "Beginner", "BEGINNER"}, {Checkers::NOVICE, "Novice", "NOVICE"},
    {Checkers::AVERAGE, "Average", "AVERAGE"},    {Checkers::GOOD, "Good", "GOOD"},
    {Checkers::EXPERT, "Expert", "EXPERT"},       {Checkers::MASTER, "Master", "MASTER"},
};

// The level of an index, the first level for an index that is none.
const Level& levelAt(int index);

#endif
