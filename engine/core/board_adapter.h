// The one crossing between the engine's board (Checkers, its piece codes and
// its position text) and the program's board (board::Position): everything
// that is not the engine itself works on the latter and converts here.
#ifndef CHECKERS_ENGINE_CORE_BOARD_ADAPTER_H
#define CHECKERS_ENGINE_CORE_BOARD_ADAPTER_H

#include <string>

#include "board/position.h"
#include "core/checkers.h"

namespace board {

// Checkers::RUSSIAN gives Russian, every other id English, as the program does.
Rules rulesOf(int checkersRules);
int checkersRulesOf(Rules rules);

// Piece codes as Checkers::Piece has them, square number order. A code that
// is no piece reads as an empty square.
Position fromCodes(const int codes[Checkers::kSquares], int toMove);
void toCodes(const Position& position, int codes[Checkers::kSquares]);

// The piece code of one square, and a square given a piece code (a code
// that is no piece empties it).
int codeAt(const Position& position, int square);
void setCode(Position& position, int square, int code);

// The engine's board, and back (through Checkers::setup).
Position fromEngine(const Checkers& engine, int toMove);
bool toEngine(const Position& position, Checkers& engine);

// The position text Checkers::toString(false) writes, and back; false (and
// `out` untouched) for a text Checkers::fromString would refuse.
std::string toText(const Position& position);
bool fromText(const std::string& text, int toMove, Position& out);

}  // namespace board

#endif
