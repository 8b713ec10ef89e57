// Draws the marks of BoardMarks, the third text line and the square names
// over the board that Fl_Board::draw has painted.
#ifndef CHECKERS_UI_FL_BOARD_MARKS_H
#define CHECKERS_UI_FL_BOARD_MARKS_H

#include "controller/board_marks.h"
#include "record/notation.h"

// (boardX, boardY) is the board widget's top-left corner; a turned board has
// side 1 at the top.
void draw_board_marks(const BoardMarks& marks, int boardX, int boardY, bool turned = false);
// Writes each dark square's name in its top-left corner, in the notation of
// the game's layout.
void draw_square_names(const Layout& layout, int boardX, int boardY, bool turned = false);

#endif
