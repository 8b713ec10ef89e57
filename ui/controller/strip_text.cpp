/*
 * Fills translated format strings for the strip of text below the board; status_line only turns a
 * skill into a level index and passes it to level_status_line, so both share one wording.
 */
#include "controller/strip_text.h"

#include "controller/engine_texts.h"
#include "controller/move_list_text.h"
#include "i18n/translate.h"

const char* rules_name(int rules) {
    return rules == Checkers::RUSSIAN ? C_("rules", "Russian") : C_("rules", "English");
}

std::string status_line(int rules, Checkers::GameSkill skill) {
    return level_status_line(rules, Checkers::skill2index(skill));
}

std::string level_status_line(int rules, int levelIndex) {
    return format_text(_("Game type:%s    Level:%s "), rules_name(rules),
                       level_status_name(levelIndex));
}

std::string thinking_line(int depth) {
    // Zero or less means there is no depth to report yet, so the number is left out.
    if (depth <= 0) {
        return _("Computer is thinking...");
    }
    return format_text(_("Computer is thinking... depth %d"), depth);
}

std::string game_over_line(int result, board::DrawKind drawReason) {
    return format_text(_("Game Over! %s"), result_words(result, drawReason).c_str());
}
