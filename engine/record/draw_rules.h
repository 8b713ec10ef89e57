// The draw rules (board/draw_rules.h) over the plies of a game record.
#ifndef CHECKERS_ENGINE_DRAW_RULES_H
#define CHECKERS_ENGINE_DRAW_RULES_H

#include <vector>

#include "board/draw_rules.h"
#include "record/notation.h"
#include "record/ply.h"

using board::DrawKind;
using board::DrawVerdict;

// The first draw by the rules in a game from `start` with
// `side1First` to move, over the first `count` plies of `plies` (all of them
// when count is negative).
DrawVerdict findDraw(const Layout& layout, const board::Position& start, bool side1First,
                     const std::vector<Ply>& plies, int count = -1);

#endif
