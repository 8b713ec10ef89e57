// The two rule sets by name, an engine for each, and the six levels of play.
#ifndef CHECKERS_ENGINE_RULES_H
#define CHECKERS_ENGINE_RULES_H

#include <memory>
#include <string>

#include "board/position.h"
#include "core/checkers.h"

// "russian" or "english", exactly; false for anything else, rules unchanged.
bool parseRules(const std::string& name, board::Rules& rules);
// "russian" or "english".
const char* rulesName(board::Rules rules);

// The GameType number of game files: 25 Russian, 21 English (the engine's
// ids); false for any other number, rules unchanged.
int gameTypeOf(board::Rules rules);
bool rulesOfGameType(int gameType, board::Rules& rules);

// Who opens a game from the initial position: White under Russian rules,
// Black under English rules.
bool whiteMovesFirst(board::Rules rules);

// A new engine on the initial position: an RCheckers for Russian rules, an
// ECheckers for English rules.
std::unique_ptr<Checkers> makeEngine(board::Rules rules);

// A copy of an engine of either rule set: board, history and level alike. It
// is no new engine, so it leaves rand()'s seed alone (only an engine of
// another class is rebuilt from its position and level).
std::unique_ptr<Checkers> copyEngine(const Checkers& engine);

#endif
