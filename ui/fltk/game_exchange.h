// Games and positions through the clipboard: the program's only exchange
// with other programs.
#ifndef CHECKERS_UI_GAME_EXCHANGE_H
#define CHECKERS_UI_GAME_EXCHANGE_H

#include <string>

#include "controller/checkers_board.h"

class Fl_Widget;

// Put the text on both the clipboard and the primary selection.
void copy_game(const CheckersBoard& board);
void copy_position(const CheckersBoard& board);
// Asks for the clipboard; it arrives at the widget as a paste event.
void request_paste(Fl_Widget& receiver);
// Loads a pasted text as the game, or tells in a message box why not.
void paste_received(CheckersBoard& board, const std::string& text);

#endif
