// A collection of problems in PDN: each problem a game from a set-up
// position (the FEN tag), its solution line as the moves (the solver's moves
// and the defence's replies), its name in the Event tag and its level of
// difficulty in the Level tag ("easy", "medium", "hard").
#ifndef CHECKERS_ENGINE_ANALYSIS_PROBLEM_SET_H
#define CHECKERS_ENGINE_ANALYSIS_PROBLEM_SET_H

#include <string>
#include <vector>

#include "analysis/shot_finder.h"
#include "board/position.h"
#include "record/legal_moves.h"

namespace analysis {

struct Problem {
    std::string name;
    ShotLevel level = ShotLevel::Easy;
    board::Rules rules = board::Rules::Russian;
    // Side 1 plays the side that moves first under the rules (White in
    // Russian games, Black in English ones), as layoutFor(rules, true) places it.
    board::Position start;
    std::vector<LegalMove> line;
    std::vector<std::string> texts;  // the line in notation
    std::string pdn;                 // the game as the collection writes it

    bool whiteToMove() const;
    // The line as the board's moves, for the search.
    std::vector<board::Move> boardLine() const;
};

// The shot as one game of a collection.
std::string problemPdn(const Shot& shot, const std::string& name);

// Reads a collection; each game must come from a FEN, replay legally and end
// with the solver's move. False, with the game's number and the reason, at
// the first that does not; `out` then holds those read before it.
bool readProblems(const std::string& text, std::vector<Problem>& out, std::string& error);

// The file name of a rule set's collection ("russian.pdn").
std::string problemsFileName(board::Rules rules);
// The folders the shipped collections are looked for in, first first: the
// build tree's when the program runs from it, then the installed data folder.
std::vector<std::string> problemsDirectories();
// The shipped collection of a rule set, from the first folder that has one;
// false with the reason (the file's path in it) when none can be read.
bool loadShippedProblems(board::Rules rules, std::vector<Problem>& out, std::string& error);

}  // namespace analysis

#endif
