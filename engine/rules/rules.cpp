/*
 * Turns rule names and ids into engines and back, and copies an engine given only as its base
 * class; an id other than RUSSIAN is treated as English throughout.
 */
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

bool whiteMovesFirst(int rules) {
    return rules == Checkers::RUSSIAN;
}

std::unique_ptr<Checkers> makeEngine(int rules) {
    if (rules == Checkers::RUSSIAN) {
        return std::make_unique<RCheckers>();
    }
    return std::make_unique<ECheckers>();
}

std::unique_ptr<Checkers> copyEngine(const Checkers& engine) {
    // The concrete class has to be found first, since the new object must be built as that class
    // to keep its rules.
    if (const auto* russian = dynamic_cast<const RCheckers*>(&engine)) {
        return std::make_unique<RCheckers>(*russian);
    }
    if (const auto* english = dynamic_cast<const ECheckers*>(&engine)) {
        return std::make_unique<ECheckers>(*english);
    }
    // Another derived class: only its position and level carry over.
    std::unique_ptr<Checkers> copy = makeEngine(engine.type());
    copy->fromString(engine.toString(false));
    // maxDepth is cast straight back to a level, so a GameSkill's value has to be the search depth
    // itself.
    copy->setSkill(static_cast<Checkers::GameSkill>(engine.maxDepth));
    return copy;
}
