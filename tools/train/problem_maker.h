// The problem collections: shots found in the project's own self-play. The
// games are those of the trainer's self-play (train/self_play.h); every
// quiet position in which the side to move can give material away is asked
// of the shot finder, and the shots are picked by level, in game order, so
// that a run with the same options gives the same collection on any number
// of jobs.
#ifndef CHECKERS_TOOLS_TRAIN_PROBLEM_MAKER_H
#define CHECKERS_TOOLS_TRAIN_PROBLEM_MAKER_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/shot_finder.h"
#include "strong/board_names.h"
#include "strong/learned_evaluation.h"

namespace train {

struct ProblemOptions {
    strong::Rules rules = strong::Rules::Russian;
    int games = 100;
    std::uint64_t seed = 1;
    int jobs = 1;
    // The self-play's search of a move: small, so that the games hold the
    // slips that shots punish.
    std::uint64_t nodes = 1000;
    // The most problems kept, shared among the three levels.
    int count = 30;
    analysis::ShotSettings shot;
    const strong::LearnedEvaluation* learned = nullptr;
};

struct ProblemTally {
    int positions = 0;   // quiet positions of the games
    int candidates = 0;  // of those, with a sacrifice to look at
    int shots = 0;       // shots found
};

// The shots kept, easy ones first, then medium, then hard. `progress` (may
// be empty) hears of the candidates searched, from the searching threads
// one at a time.
std::vector<analysis::Shot> makeProblems(
    const ProblemOptions& options, ProblemTally& tally,
    const std::function<void(int done, int of)>& progress = {});

// The collection's text: every shot a game named "<Rules> problem N".
std::string problemCollection(const std::vector<analysis::Shot>& shots, strong::Rules rules);

}  // namespace train

#endif
