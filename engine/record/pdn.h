// Reading games in PDN as other programs and old collections write them, and
// replaying them through the engine.
#ifndef CHECKERS_ENGINE_PDN_H
#define CHECKERS_ENGINE_PDN_H

#include <string>
#include <utility>
#include <vector>

#include "record/game_record.h"
#include "record/notation.h"

// One game as read: its tags and its move tokens, comments, annotations,
// variations and move numbers removed.
struct PdnGame {
    int number = 0;  // in the text, from 1
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> moves;
    // The move number written before each move token (0 when there was none).
    std::vector<int> moveNumbers;
    // The comments, by the number of move tokens before each.
    std::vector<std::pair<int, std::string>> comments;
    std::string result;  // the result token after the moves, or the Result tag, or "*"
    // Where the game stands in the text that parsePdn read (its plain form):
    // from its first tag, comment or move to the start of the next game.
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
    // A fault of syntax that ended the reading of this game, with its place;
    // empty for a game read whole.
    std::string error;

    // The value of a tag (names compare without case), empty when missing.
    std::string tag(const std::string& name) const;
};

// Splits a text into games; each tag section begins one. A text that holds
// only a FEN is one game from that position. A game with a fault of syntax
// is kept with its message (PdnGame::error) and the reading goes on at the
// next tag section. False, with the first game's message, when every game
// read has a fault. Web-page characters (Unicode spaces, dashes, a full-width
// colon, the multiplication sign) and byte-order marks anywhere read as
// their plain counterparts.
bool parsePdn(const std::string& text, std::vector<PdnGame>& games, std::string& error);
// The same, giving the plain text that the games' places refer to.
bool parsePdn(const std::string& text, std::vector<PdnGame>& games, std::string& error,
              std::string& plain);

// The rules of a game: its GameType tag (25 Russian, 21 English), else
// `fallback`. False with a message for a GameType of other rules.
bool gameRules(const PdnGame& game, board::Rules fallback, board::Rules& rules, std::string& error);

// How far a replay got.
struct ReplayOutcome {
    bool ok = false;
    int plies = 0;           // plies replayed
    int failedPly = 0;       // 1-based ply that could not be replayed, 0 when none
    std::string failedMove;  // its text
    std::string error;       // e.g. "game 2, move 14: illegal move 22x31"
    board::Rules rules = board::Rules::Russian;  // the rules it was replayed by
    bool rulesGuessed = false;  // no GameType, and not legal under the rules tried first
};

// Replays a game through the engine into `record` (started afresh with the
// layout with the game's rules, from its FEN or the initial position). The plies before a
// failure stay in the record; the result token sets the record's result. The
// record's header keeps the game's tags, its comments up to the plies
// replayed and the result written.
ReplayOutcome replayGame(const PdnGame& game, const Layout& layout, GameRecord& record);

// Replays a game by the rules its GameType names. A game that names none
// is replayed by `first` when it is legal under them, else by the other
// rules when it is legal under those (rulesGuessed); when neither fits, the
// outcome under `first`, its message noting that no GameType was given.
// Side 1 plays the colour that humanFirst gives it under the rules used.
ReplayOutcome replayByItsRules(const PdnGame& game, board::Rules first, bool humanFirst,
                               GameRecord& record);

// Reads the first game of a text (PDN or a bare FEN) and replays it. The
// layout's rules are used when the game names none. False with a message
// naming the move number and the text of the move; `record` is then untouched.
// The record takes the rules of the game and the layout's colours.
bool readGame(const std::string& text, const Layout& layout, GameRecord& record,
              std::string& error);

#endif
