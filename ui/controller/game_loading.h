// Reading a pasted game into a record, ready to become the current game.
#ifndef CHECKERS_UI_GAME_LOADING_H
#define CHECKERS_UI_GAME_LOADING_H

#include <string>

#include "core/checkers.h"
#include "record/game_record.h"
#include "record/pdn.h"

// Reads the first good game of a text (PDN, or a bare FEN) and replays it.
// The game's own rules count (its GameType; when it names none the current
// rules if it is legal under them, else the other rules if legal under
// those), with side 1 playing the colour that humanFirst gives it. The result
// written in the text is not kept: the game goes on from its last position.
// `note` tells what the person should know of a game read: rules other than
// the current ones taken for want of a GameType, games of the text refused.
// False with a message otherwise.
bool read_pasted_game(const std::string& text, int currentRules, bool humanFirst, GameRecord& out,
                      std::string& error, std::string& note);

// Replays one game chosen from a collection, as read_pasted_game replays
// the first good one. False with the reader's or the replay's message.
bool read_chosen_game(const PdnGame& game, int currentRules, bool humanFirst, GameRecord& out,
                      std::string& error, std::string& note);

// Plays the record's plies up to its cursor on an engine, from the record's
// start, so that the engine's history holds them as if played one by one.
// False when the engine does not reach the record's position.
bool replay_on(Checkers& engine, const GameRecord& record);

#endif
