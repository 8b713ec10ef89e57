// The two rule sets by name, an engine for each, and the six levels of play.
#ifndef CHECKERS_ENGINE_RULES_H
#define CHECKERS_ENGINE_RULES_H

#include <memory>
#include <string>

#include "checkers.h"

// "russian" or "english", exactly; false for anything else, rules unchanged.
bool parseRules(const std::string& name, Checkers::Rules& rules);
// "russian" for RUSSIAN, "english" for every other id.
const char* rulesName(int rules);

// A new engine on the initial position: Russian rules for RUSSIAN, English
// rules for every other id, as the program shows any rules but Russian as
// English.
std::unique_ptr<Checkers> makeEngine(int rules);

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
