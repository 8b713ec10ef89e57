// Games of the strong search against itself, for the trainer: a few random
// plies from the initial position kept only when a short search finds them
// balanced, then moves of a fixed node budget, chosen among near-equal ones in
// the first plies. Game n depends on the seed and n alone, so that a run
// gives the same positions whatever the number of jobs, and a long run can
// be made in parts (--first) that add up to the whole.
#ifndef CHECKERS_TOOLS_TRAIN_SELF_PLAY_H
#define CHECKERS_TOOLS_TRAIN_SELF_PLAY_H

#include <cstdint>
#include <functional>
#include <vector>

#include "strong/board_names.h"
#include "strong/learned_evaluation.h"
#include "train/training_data.h"

namespace train {

struct SelfPlayOptions {
    strong::Rules rules = strong::Rules::Russian;
    int first = 0;  // the number of the first game
    int games = 100;
    std::uint64_t nodes = 10000;  // a move's search
    std::uint64_t seed = 1;
    int jobs = 1;
    // The evaluation both sides search with; null for the hand-written one.
    const strong::LearnedEvaluation* learned = nullptr;
};

struct SelfPlayTally {
    int side1Wins = 0;
    int draws = 0;
    int side2Wins = 0;
};

// The quiet positions of every game (side to move without a capture, men on
// both sides), in game order. `progress` (may be empty) hears of every game
// finished, from the playing threads one at a time.
std::vector<TrainingPosition> playGames(const SelfPlayOptions& options, SelfPlayTally& tally,
                                        const std::function<void(int done)>& progress = {});

}  // namespace train

#endif
