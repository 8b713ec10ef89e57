// What the endgame databases hold, as the About box tells it: for each rule
// set the piece counts it has every ending of and its larger slices, the
// memory bound, and the files refused.
#ifndef CHECKERS_UI_CONTROLLER_ENDGAME_SUMMARY_H
#define CHECKERS_UI_CONTROLLER_ENDGAME_SUMMARY_H

#include <string>

#include "endgame/probe.h"

// Lines, in the user's language.
std::string endgame_summary(const endgame::Probe& probe);

#endif
