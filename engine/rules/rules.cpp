#include "rules/rules.h"

#include "rules/echeckers.h"
#include "rules/rcheckers.h"

bool parseRules(const std::string& name, Checkers::Rules& rules) {
    if (name == "russian") {
        rules = Checkers::RUSSIAN;
        return true;
    }
    if (name == "english") {
        rules = Checkers::ENGLISH;
        return true;
    }
    return false;
}

const char* rulesName(int rules) {
    return rules == Checkers::RUSSIAN ? "russian" : "english";
}

std::unique_ptr<Checkers> makeEngine(int rules) {
    if (rules == Checkers::RUSSIAN) {
        return std::make_unique<RCheckers>();
    }
    return std::make_unique<ECheckers>();
}
