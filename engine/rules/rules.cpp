/*
 * Translates the two rule sets to and from names and game type numbers, and creates or copies the
 * engine that plays them. Conversions from a name or number return false when it is unknown, while
 * rulesName and makeEngine treat whatever is not Russian as English.
 */
#include "rules/rules.h"

#include "core/board_adapter.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"

bool parseRules(const std::string& name, board::Rules& rules) {
    if (name == "russian") {
        rules = board::Rules::Russian;
        return true;
    }
    if (name == "english") {
        rules = board::Rules::English;
        return true;
    }
    return false;
}

const char* rulesName(board::Rules rules) {
    return rules == board::Rules::Russian ? "russian" : "english";
}

int gameTypeOf(board::Rules rules) {
    return board::checkersRulesOf(rules);
}

bool rulesOfGameType(int gameType, board::Rules& rules) {
    // Checked before converting, so that `rules` is written only for the two known ids.
    if (gameType != Checkers::RUSSIAN && gameType != Checkers::ENGLISH) {
        return false;
    }
    rules = board::rulesOf(gameType);
    return true;
}

bool whiteMovesFirst(board::Rules rules) {
    return rules == board::Rules::Russian;
}

std::unique_ptr<Checkers> makeEngine(board::Rules rules) {
    if (rules == board::Rules::Russian) {
        return std::make_unique<RCheckers>();
    }
    return std::make_unique<ECheckers>();
}

std::unique_ptr<Checkers> copyEngine(const Checkers& engine) {
    // The cast also accepts a class derived from RCheckers, which is then copied as a plain
    // RCheckers; the same goes for ECheckers below.
    if (const auto* russian = dynamic_cast<const RCheckers*>(&engine)) {
        return std::make_unique<RCheckers>(*russian);
    }
    if (const auto* english = dynamic_cast<const ECheckers*>(&engine)) {
        return std::make_unique<ECheckers>(*english);
    }
    // Another derived class: only its position and level carry over.
    std::unique_ptr<Checkers> copy = makeEngine(board::rulesOf(engine.type()));
    copy->fromString(engine.toString(false));
    // The level is read back from the search depth, so the cast relies on a skill's value being
    // its depth.
    copy->setSkill(static_cast<Checkers::GameSkill>(engine.maxDepth));
    return copy;
}
