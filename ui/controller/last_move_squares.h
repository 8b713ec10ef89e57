// The squares that show the last move: where it started and each square it
// landed on, in that order.
#ifndef CHECKERS_UI_LAST_MOVE_SQUARES_H
#define CHECKERS_UI_LAST_MOVE_SQUARES_H

#include <vector>

#include "record/game_record.h"

// Empty at the start of a game.
std::vector<int> last_move_squares(const GameRecord& record);
// The squares of one ply; empty for none.
std::vector<int> last_move_squares(const Ply* ply);

#endif
