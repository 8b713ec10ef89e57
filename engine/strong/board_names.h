// The search works on the program's board: its names, unqualified in the
// search's code.
#ifndef CHECKERS_ENGINE_STRONG_BOARD_NAMES_H
#define CHECKERS_ENGINE_STRONG_BOARD_NAMES_H

#include "board/draw_rules.h"
#include "board/geometry.h"
#include "board/movegen.h"
#include "board/position.h"
#include "board/zobrist.h"

namespace strong {

using board::afterMove;
using board::bit;
using board::BoardGeometry;
using board::countBits;
using board::crowningRow;
using board::DrawCounts;
using board::generateCaptures;
using board::generateMoves;
using board::geometry;
using board::hasCapture;
using board::hasMove;
using board::initialPosition;
using board::kMaxLandings;
using board::kMaxMoves;
using board::kSide1;
using board::kSide2;
using board::kZobrist;
using board::Mask;
using board::Move;
using board::MoveList;
using board::neighbour;
using board::Position;
using board::Rules;
namespace steps = board::steps;

}  // namespace strong

#endif
