// The current game and position as the texts that go on the clipboard.
#ifndef CHECKERS_UI_GAME_TEXT_H
#define CHECKERS_UI_GAME_TEXT_H

#include <string>

#include "controller/checkers_board.h"

// How the game on the board ended, for the record: None while it goes on.
GameResult game_result(const CheckersBoard& board);
// The game so far in PDN, with the tags that the board's state gives; date
// as "YYYY.MM.DD".
std::string game_as_pdn(const CheckersBoard& board, const std::string& date);
// The position on the board as FEN, with whose turn it is.
std::string position_as_fen(const CheckersBoard& board);

#endif
