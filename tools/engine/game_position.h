// The position the engine is asked to search: a start (the initial position
// or a FEN) and the moves played from it in the game's notation, with every
// position on the way for the draw rules.
#ifndef CHECKERS_TOOLS_ENGINE_GAME_POSITION_H
#define CHECKERS_TOOLS_ENGINE_GAME_POSITION_H

#include <string>
#include <vector>

#include "record/notation.h"
#include "strong/board_names.h"

struct GamePosition {
    strong::Position current = strong::initialPosition();
    // The positions before `current`, oldest first.
    std::vector<strong::Position> history;
};

// The words after "position": "startpos" or "fen FEN...", then optionally
// "moves M1 M2 ...". False with a one-line reason in `error` (and `out`
// untouched) for an unreadable FEN, a move that is not legal where it is
// played or names two moves, or a word out of place.
bool readGamePosition(const std::vector<std::string>& words, strong::Rules rules,
                      const Layout& layout, GamePosition& out, std::string& error);

// The words a line is made of, split at spaces and tabs.
std::vector<std::string> splitWords(const std::string& line);

// A word of the client's input as it may be quoted in a reply: on one line,
// printable, and short.
std::string quotedWord(const std::string& word);

#endif
