// The lines of text under the board: the status line (rules and level) and
// the game-over line, in the user's language.
#ifndef CHECKERS_UI_CONTROLLER_STRIP_TEXT_H
#define CHECKERS_UI_CONTROLLER_STRIP_TEXT_H

#include <string>

#include "board/draw_rules.h"
#include "core/checkers.h"

// "Russian" or "English", as the status line and the settings dialog name them.
const char* rules_name(int rules);

// "Game type:Russian    Level:Beginner ".
std::string status_line(int rules, Checkers::GameSkill skill);
// The same for any of the eight levels by index (see level_status_name).
std::string level_status_line(int rules, int levelIndex);

// "Computer is thinking...", with " depth N" once a depth has been completed.
std::string thinking_line(int depth);

// "Game Over! " and how the game ended (see result_words).
std::string game_over_line(int result, board::DrawKind drawReason);

#endif
