// Games and positions through the clipboard: the program's only exchange
// with other programs.
#ifndef CHECKERS_UI_GAME_EXCHANGE_H
#define CHECKERS_UI_GAME_EXCHANGE_H

#include <string>

#include "controller/checkers_board.h"

class Fl_Board;

// Today as a PDN date, "YYYY.MM.DD".
std::string today_as_pdn_date();

// Put the text on both the clipboard and the primary selection.
void copy_game(const CheckersBoard& board);
void copy_position(const CheckersBoard& board);
// Receives the clipboard's text and loads it as the game on the board, or
// tells in a message box why not (no text, more than the limit).
void request_paste(Fl_Board& board);
// Loads a pasted text as the game, or tells in a message box why not.
void paste_received(CheckersBoard& board, const std::string& text);

#endif
