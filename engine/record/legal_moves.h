// Every legal move of a position as a whole route: where it starts, each
// square it lands on, what it takes, whether it crowns and the position it
// leads to. The notation, the game record, the draw rules and the reading of
// games all work on this list.
#ifndef CHECKERS_ENGINE_LEGAL_MOVES_H
#define CHECKERS_ENGINE_LEGAL_MOVES_H

#include <string>
#include <vector>

#include "board/position.h"
#include "board/routes.h"
#include "core/checkers.h"

// A whole route (board/routes.h): squares are square numbers (0 to 31, as the
// board is drawn, side 1 at the bottom), `after` the position it leads to.
using LegalMove = board::Route;

// Every legal move of the side to move, in the rule set's generation order
// (board/routes.h), each distinct route once.
std::vector<LegalMove> legalMoves(const board::Position& position, board::Rules rules);
// The same for one side (side1 true: side 1) of the engine's position, under
// the engine's rules. The engine is not touched.
std::vector<LegalMove> legalMoves(Checkers& engine, bool side1);

// Puts a move of that list on the board. For side 1 it first records the
// position for undo, exactly as go1 does; side 2's moves are not recorded.
void playMove(Checkers& engine, const LegalMove& move, bool side1);

#endif
