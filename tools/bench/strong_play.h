// What the bench's strong modes share: the strong search's moves as the game
// record's moves and texts, and the level names of both searches.
#ifndef CHECKERS_TOOLS_BENCH_STRONG_PLAY_H
#define CHECKERS_TOOLS_BENCH_STRONG_PLAY_H

#include <string>
#include <vector>

#include "core/checkers.h"
#include "record/board_move.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "strong/search.h"

// The legal moves of the side to move, as the game record lists them.
std::vector<LegalMove> recordMoves(const board::Position& position, board::Rules rules);

// The moves of a principal variation in notation, separated by spaces.
std::string variationText(const board::Position& start, board::Rules rules,
                          const std::vector<board::Move>& pv, const Layout& layout);

// One player of a match or a search: one of the six levels (a depth) or a
// strong level (a time budget in ms).
struct PlayerLevel {
    std::string name;  // as the status line writes it
    bool strong = false;
    int depth = 0;
    int budgetMs = 0;
    int contempt = 0;  // a strong level's: what a draw costs it
};

// Any of the eight levels' names in any case; false for anything else.
bool parsePlayerLevel(const std::string& text, PlayerLevel& level);

#endif
