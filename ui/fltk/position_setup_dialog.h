// Game > Set up position: a board to place pieces on by clicks, the side to
// move, Clear and Initial position, and the position's FEN to read and to
// copy. Ok starts a game of two people from the position, or says why no
// game can go on from it; Cancel changes nothing.
#ifndef CHECKERS_UI_POSITION_SETUP_DIALOG_H
#define CHECKERS_UI_POSITION_SETUP_DIALOG_H

#include <FL/Fl_Widget.H>

void cb_set_up_position(Fl_Widget* widget, void* data);

#endif
