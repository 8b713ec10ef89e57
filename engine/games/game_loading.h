// Reading a pasted or chosen game into a record, ready to become the
// current game.
#ifndef CHECKERS_ENGINE_GAME_LOADING_H
#define CHECKERS_ENGINE_GAME_LOADING_H

#include <memory>
#include <string>

#include "core/checkers.h"
#include "record/game_record.h"
#include "record/pdn.h"

// What the person should know of a game read.
struct LoadNote {
    // The game names no GameType and is not legal under the current rules:
    // it was read by the other ones.
    bool rulesGuessed = false;
    int currentRules = 0;
    // Games of the text refused beside the one read, of `games` in all, with
    // the first refusal.
    int loadedNumber = 0;
    int refused = 0;
    int games = 0;
    ReadingError firstRefusal;

    bool empty() const { return !rulesGuessed && refused == 0; }
};

// Reads the first good game of a text (PDN, or a bare FEN) and replays it.
// The game's own rules count (its GameType; when it names none the current
// rules if it is legal under them, else the other rules if legal under
// those), with side 1 playing the colour that humanFirst gives it. The result
// written in the text is not kept: the game goes on from its last position.
// False with the refusal otherwise. Given `engine`, it gets the engine the
// game was replayed on, its history filled as replay_on fills it, so that
// the game is replayed once.
bool read_pasted_game(const std::string& text, int currentRules, bool humanFirst, GameRecord& out,
                      ReadingError& error, LoadNote& note,
                      std::unique_ptr<Checkers>* engine = nullptr);

// Replays one game chosen from a collection, as read_pasted_game replays
// the first good one. False with the reader's or the replay's refusal.
bool read_chosen_game(const PdnGame& game, int currentRules, bool humanFirst, GameRecord& out,
                      ReadingError& error, LoadNote& note,
                      std::unique_ptr<Checkers>* engine = nullptr);

// Puts the record's plies up to its cursor on an engine, from the record's
// start, so that the engine's history holds them as if played one by one;
// no move is generated again. False when the engine does not reach the
// record's position.
bool replay_on(Checkers& engine, const GameRecord& record);

#endif
