// The texts that the engine writes in English (level names, the reasons of
// draws), in the user's language. The engine knows nothing of translations;
// its English texts are the keys here, and a text not known here is shown as
// it is. The readers' refusals are worded in reading_texts.h.
#ifndef CHECKERS_UI_CONTROLLER_ENGINE_TEXTS_H
#define CHECKERS_UI_CONTROLLER_ENGINE_TEXTS_H

#include <string>

#include "board/draw_rules.h"
#include "core/levels.h"
#include "strong/levels.h"

// The six levels of core/levels.h and the strong search's two after them.
constexpr int kAllLevelCount = kLevelCount + strong::kStrongLevelCount;

// A level's name in the status line ("Beginner") and in the settings dialog
// ("BEGINNER"), by its index (0 = Beginner, kLevelCount = Grandmaster); the
// first level for an index that is none.
const char* level_status_name(int index);
const char* level_dialog_name(int index);

// The rule of a draw in words; empty for None.
std::string draw_reason_text(board::DrawKind reason);

#endif
