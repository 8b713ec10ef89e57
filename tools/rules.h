// The two rule sets by name, and an engine for each.
#ifndef CHECKERS_TOOLS_RULES_H
#define CHECKERS_TOOLS_RULES_H

#include <memory>
#include <string>

#include "checkers.h"

// "russian" or "english", exactly; false for anything else.
bool parseRules(const std::string& name, Checkers::Rules& rules);
const char* rulesName(Checkers::Rules rules);
// A new engine on the initial position.
std::unique_ptr<Checkers> makeEngine(Checkers::Rules rules);

#endif
