// Values and the analysis's comments as the window words them, through the
// catalogue: "+0.35", "White wins in 17", "draw", and "-1.50. Better b4-c5
// (-0.09). Refutation: g5:c1" in the language shown.
#ifndef CHECKERS_UI_CONTROLLER_VALUE_WORDS_H
#define CHECKERS_UI_CONTROLLER_VALUE_WORDS_H

#include <string>

#include "analysis/shown_value.h"

std::string value_words(const analysis::ShownValue& shown);
// A comment of a game as the move list shows it: one that an analysis wrote
// in the language shown, any other as it is.
std::string shown_comment(const std::string& comment);

#endif
