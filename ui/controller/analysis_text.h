// The analysis pane's words: a line's value from White's side, its depth,
// the search's speed and the line's moves in the game's notation, numbered
// as the move list numbers them.
#ifndef CHECKERS_UI_CONTROLLER_ANALYSIS_TEXT_H
#define CHECKERS_UI_CONTROLLER_ANALYSIS_TEXT_H

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/shown_value.h"
#include "board/movegen.h"
#include "record/notation.h"

// Where the line starts: the position, the game's notation and the number
// of the move to be made there, and whether the colour that moves first by
// the rules (White under Russian rules, Black under English ones) makes it.
struct LineStart {
    board::Position position;
    Layout layout{board::Rules::Russian, true};
    int moveNumber = 1;
    bool firstColourToMove = true;
};

// The start after `plies` plies of a game whose first ply is made by the
// colour that moves first (or the other one).
LineStart line_start(const board::Position& position, const Layout& layout, int plies,
                     bool startsWithFirstColour);

// "+0.35", "White wins in 17", "draw", in the user's language.
std::string value_text(const analysis::ShownValue& shown);
// The value of a line of the search for its side to move, for White.
analysis::ShownValue line_value(int value, bool provenDraw, const LineStart& start);

// "12. c3-d4 f6-g5 13. g3-h4", or "12... f6-g5 13. g3-h4" when the second
// colour moves first; a move the position lacks ends the text there.
std::string line_moves_text(const std::vector<board::Move>& pv, const LineStart& start);

// "depth 14", "1.8 M nodes/s" (nothing before a tenth of a second).
std::string depth_text(int depth);
std::string speed_text(std::uint64_t nodes, double seconds);

#endif
