// Positions as FEN: "W:W21,22,K30:B1,2,3" (side to move, White's squares,
// Black's squares; PDN numbers seen from White, kings prefixed K).
#ifndef CHECKERS_ENGINE_FEN_H
#define CHECKERS_ENGINE_FEN_H

#include <string>

#include "board/position.h"
#include "record/notation.h"
#include "record/reading_error.h"

// A position as the engine writes it (Checkers::toString(false)) and whose turn it is.
struct FenPosition {
    std::string position;
    bool side1ToMove = true;
};

// The FEN of an engine position text; White's and Black's squares ascending.
// An unreadable position text gives an empty string.
std::string toFen(const std::string& position, bool side1ToMove, const Layout& layout);

// Reads a FEN. Accepts numbers 1-32 and, in Russian games, algebraic squares,
// ranges like 1-12, missing or empty piece lists, spaces and a trailing dot.
// False with a message in `error` (and `out` untouched) for anything else,
// and for a position no game from the start reaches: more than 12 pieces a
// side, or a man on its crowning row. The refusal quotes the FEN on one line.
bool fromFen(const std::string& fen, const Layout& layout, FenPosition& out, FenError& error);
// The same with the refusal in English words (see describe).
bool fromFen(const std::string& fen, const Layout& layout, FenPosition& out, std::string& error);

// The same for the program's board.
std::string toFen(const board::Position& position, const Layout& layout);
bool fromFen(const std::string& fen, const Layout& layout, board::Position& out,
             std::string& error);

#endif
