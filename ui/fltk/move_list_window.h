// The move list: a window of its own beside the main window, not modal, that
// shows the game's moves in notation and follows the game as it goes.
#ifndef CHECKERS_UI_MOVE_LIST_WINDOW_H
#define CHECKERS_UI_MOVE_LIST_WINDOW_H

#include <FL/Fl_Window.H>

#include "controller/checkers_board.h"

// Opens the window, or raises it, to the right of `beside`.
void show_move_list(const CheckersBoard& board, Fl_Window* beside);
// Brings the shown list up to date after a change of the game, from the
// event loop.
void follow_move_list(const CheckersBoard& board);

#endif
