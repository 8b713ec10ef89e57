/*
 * Turns a rule name into the engine's enum and back, and builds the matching engine, with Russian
 * as the answer wherever the value is not ENGLISH.
 */
#include "rules.h"

#include "echeckers.h"
#include "rcheckers.h"

bool parseRules(const std::string& name, Checkers::Rules& rules) {
    if (name == "russian") {
        rules = Checkers::RUSSIAN;
        return true;
    }
    if (name == "english") {
        rules = Checkers::ENGLISH;
        return true;
    }
    // The caller's rules stay as they were.
    return false;
}

const char* rulesName(Checkers::Rules rules) {
    return rules == Checkers::ENGLISH ? "english" : "russian";
}

std::unique_ptr<Checkers> makeEngine(Checkers::Rules rules) {
    if (rules == Checkers::ENGLISH) {
        return std::make_unique<ECheckers>();
    }
    return std::make_unique<RCheckers>();
}
