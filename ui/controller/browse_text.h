// The line under the board while a position of the game is browsed.
#ifndef CHECKERS_UI_CONTROLLER_BROWSE_TEXT_H
#define CHECKERS_UI_CONTROLLER_BROWSE_TEXT_H

#include <string>

// "Viewing move 12 of 40. Play from here to continue."; moves are plies.
std::string browse_note(int shownPlies, int playedPlies);

#endif
