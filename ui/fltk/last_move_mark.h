// The mark of the last move on the board: a frame around its start square
// and each square it landed on, inside which the piece and the selection mark
// stay as they are.
#ifndef CHECKERS_UI_LAST_MOVE_MARK_H
#define CHECKERS_UI_LAST_MOVE_MARK_H

#include "record/game_record.h"

// Draws the frame in the square whose top-left corner is (squareX, squareY)
// when the square belongs to the ply shown as the last move (nullptr: none).
void draw_last_move_mark(const Ply* ply, int square, int squareX, int squareY);

#endif
