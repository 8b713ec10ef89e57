// The person's mistakes in an analysed game: the moves marked "?" or "??" of
// the side the person played, each with the better move, for the list of
// Your mistakes and for Try again.
#ifndef CHECKERS_UI_CONTROLLER_MISTAKES_H
#define CHECKERS_UI_CONTROLLER_MISTAKES_H

#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "record/game_record.h"

// Whose moves count: in a game against the computer the person's side
// (side 1); otherwise the colour whose tag names the person, else both.
enum class MistakeSides { Side1, White, Black, Both };
MistakeSides mistake_sides(bool againstComputer, const GameHeader& header,
                           const std::string& personName);

struct Mistake {
    int ply = 0;  // the plies before the move
    analysis::MoveMark mark = analysis::MoveMark::NoMark;
    bool white = true;       // the colour that made it
    std::string number;      // "12." or "12..."
    std::string played;      // in notation
    std::string better;      // the better move in notation
    std::string betterLine;  // the best line from the position before it
    std::string refutation;  // the line that answers the move played
    int loss = 0;            // hundredths of a man
};

// The mistakes of those sides, in the order of the game.
std::vector<Mistake> find_mistakes(const GameRecord& record, const analysis::GameAnalysis& result,
                                   MistakeSides sides);

// "12. c1-d2??  better b4-c5", for the list.
std::string mistake_line(const Mistake& mistake);

#endif
