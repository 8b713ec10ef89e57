// Draws the marks of BoardMarks, the third text line and the square names
// over the board that Fl_Board::draw has painted.
#ifndef CHECKERS_UI_FL_BOARD_MARKS_H
#define CHECKERS_UI_FL_BOARD_MARKS_H

#include "controller/board_marks.h"

// (boardX, boardY) is the board widget's top-left corner.
void draw_board_marks(const BoardMarks& marks, int boardX, int boardY);
// Writes each dark square's name in its top-left corner, in the notation of
// the rules, with side 1 at the bottom as humanFirst draws it.
void draw_square_names(int rules, bool humanFirst, int boardX, int boardY);

#endif
