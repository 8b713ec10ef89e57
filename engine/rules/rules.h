// The two rule sets by name, an engine for each, and the six levels of play.
#ifndef CHECKERS_ENGINE_RULES_H
#define CHECKERS_ENGINE_RULES_H

#include <memory>
#include <string>

#include "core/checkers.h"

// "russian" or "english", exactly; false for anything else, rules unchanged.
bool parseRules(const std::string& name, Checkers::Rules& rules);
// "russian" for RUSSIAN, "english" for every other id.
const char* rulesName(int rules);

// Who opens a game from the initial position: White under Russian rules,
// Black under English rules.
bool whiteMovesFirst(int rules);

// A new engine on the initial position: Russian rules for RUSSIAN, English
// rules for every other id, as the program shows any rules but Russian as
// English.
std::unique_ptr<Checkers> makeEngine(int rules);

// A copy of an engine of either rule set: board, history and level alike. It
// is no new engine, so it leaves rand()'s seed alone (only an engine of
// another class is rebuilt from its position and level).
std::unique_ptr<Checkers> copyEngine(const Checkers& engine);

#endif
