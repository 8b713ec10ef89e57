// Draws by the rules, found over a whole game so that Undo and Redo need no
// bookkeeping: the same game always gives the same answer.
//
// A "move" is a pair of plies; a count of N moves is met after 2N plies. Every
// count below starts at the ply after which its condition first holds (or at
// the start position if it already holds there), is reset by whatever the
// rule excludes, and the draw is declared on the ply that completes it.
//
// Both rules: the same position with the same side to move for the third time
// (the start position counts as the first occurrence); declared on the ply
// that produces the third occurrence.
//
// English: 40 moves (80 plies) in a row by each side in which no man moved
// and nothing was captured. Any man move or capture resets the count to zero.
//
// Russian (article 7.2 of the federation's rules of 64-square draughts):
// - 15 moves (30 plies) in which both sides moved only kings, with no man
//   moved and no capture; a man move or a capture resets it.
// - three or more kings against a lone king: not won within 15 moves (30
//   plies) from the ply on which that material arose; any change of material
//   (a capture or a crowning) starts the count of the new material afresh.
// - kings on both sides, no capture and no crowning, with 4 or 5 pieces on the
//   board: 30 moves (60 plies); 6 or 7 pieces: 60 moves (120 plies); a capture
//   or a crowning restarts it (for the piece count then on the board); a man
//   move without crowning does not.
// - three kings, two kings and a man, or a king and two men against a lone
//   king standing on the long diagonal a1-h8: 5 moves (10 plies) for as long
//   as the lone king stays on it; leaving it ends the count.
// - two kings, a king and a man, or a king against a lone king: 5 moves (10
//   plies).
// The material counts start on the ply on which the material on the board
// first has that form and restart whenever it changes. When two counts
// complete on the same ply, the first in this list is given.
#ifndef CHECKERS_ENGINE_DRAW_RULES_H
#define CHECKERS_ENGINE_DRAW_RULES_H

#include <string>
#include <vector>

#include "record/notation.h"
#include "record/ply.h"

struct DrawVerdict {
    // The number of plies played when the draw is declared (1 = after the
    // first ply), or 0 when there is none.
    int ply = 0;
    std::string reason;  // e.g. "threefold repetition"
    bool found() const { return ply > 0; }
};

// The first draw by the rules in a game from `start` with
// `side1First` to move, over the first `count` plies of `plies` (all of them
// when count is negative).
DrawVerdict findDraw(const Layout& layout, const Position& start, bool side1First,
                     const std::vector<Ply>& plies, int count = -1);

#endif
