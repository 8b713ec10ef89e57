// The current game and position as the texts that go on the clipboard.
#ifndef CHECKERS_UI_GAME_TEXT_H
#define CHECKERS_UI_GAME_TEXT_H

#include <string>

#include "controller/checkers_board.h"

// The game so far in PDN, with the tags that the board's state gives; date
// as "YYYY.MM.DD". The person plays under `person`, the computer as
// "Computer (LEVEL)"; a game of two people has "Player 1" and "Player 2". The
// tags, comments and result of a game read from PDN are written as read.
std::string game_as_pdn(const CheckersBoard& board, const std::string& date,
                        const std::string& person);

// "Computer (Master)": the computer's name in a game at a level.
std::string computer_name(const CheckersBoard& board);
// The position on the board as FEN, with whose turn it is.
std::string position_as_fen(const CheckersBoard& board);

#endif
