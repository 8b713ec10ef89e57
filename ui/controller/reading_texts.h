// The refusals of the game, position and file readers and the notes of a
// game loaded, worded in the user's language from their kinds and data.
#ifndef CHECKERS_UI_CONTROLLER_READING_TEXTS_H
#define CHECKERS_UI_CONTROLLER_READING_TEXTS_H

#include <string>

#include "games/file_refusal.h"
#include "games/game_loading.h"
#include "record/reading_error.h"

// "game 1, move 3: illegal move c3-d4".
std::string reading_error_text(const ReadingError& error);
// "FEN "W:W5: 6:B1": bad square " 6"".
std::string fen_error_text(const FenError& error);
// "Cannot open x.pdn: it is not a regular file".
std::string file_refusal_text(const FileRefusal& refusal);
// By which rules a game without GameType was read; empty when by the
// current ones.
std::string rules_guessed_text(const LoadNote& note);
// The games of a text refused beside the one read; empty when none.
std::string refused_games_text(const LoadNote& note);
// Both, a line each.
std::string load_note_text(const LoadNote& note);

#endif
