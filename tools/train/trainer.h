// The trainer of the learned evaluation: logistic regression on the
// pattern terms (strong/pattern_layout.h), fitted by full-batch gradient
// descent (Adam) on the cross-entropy between the model's winning chance
// and each position's target, a mix of the game's result and the winning
// chance of the mover's search value. The work is cut into a fixed number of
// slices whose gradients are added in order, so that the weights are the
// same whatever the number of threads.
#ifndef CHECKERS_TOOLS_TRAIN_TRAINER_H
#define CHECKERS_TOOLS_TRAIN_TRAINER_H

#include <functional>
#include <vector>

#include "strong/learned_evaluation.h"
#include "train/training_data.h"

namespace train {

struct TrainOptions {
    strong::Rules rules = strong::Rules::Russian;
    int epochs = 300;
    double learningRate = 1.0;  // hundredths of a man a step, at most
    // The share of the game's result in the target; the rest is the search's value.
    double resultShare = 0.5;
    // L2 pull toward zero, as strong as this many positions' worth of evidence.
    double priorPositions = 20;
    int threads = 1;
    // Weights to start from (with 0 epochs: to measure); null for material alone.
    const strong::PatternWeights* start = nullptr;
};

struct TrainReport {
    std::size_t positions = 0;
    double scale = 0;      // hundredths of a man to one unit of the logistic function
    double handLoss = 0;   // the hand-written evaluation's, on the same targets
    double startLoss = 0;  // material alone
    double endLoss = 0;
};

// The mean cross-entropy of the hand-written evaluation and of `weights` (as
// the search reads them) on positions kept apart from the fitting, with the
// targets and scale of `report`.
struct HeldOutLoss {
    std::size_t positions = 0;
    double hand = 0;
    double learned = 0;
    // Against the games' results alone: comparable across --result-share.
    double handOnResults = 0;
    double learnedOnResults = 0;
};
HeldOutLoss heldOutLoss(const std::vector<TrainingPosition>& positions,
                        const strong::PatternWeights& weights, const TrainOptions& options,
                        double scale);

// The scale (hundredths of a man to one unit of the logistic function) that
// makes the search's values of `positions` the best predictors of their
// games' results.
double fitScale(const std::vector<TrainingPosition>& positions);

// A position's target: `resultShare` of its game's result, the rest the
// winning chance of its search value at `scale`.
double mixedTarget(const TrainingPosition& t, double resultShare, double scale);

// Fits the weights; `progress` (may be empty) hears of every tenth epoch.
strong::PatternWeights trainWeights(
    const std::vector<TrainingPosition>& positions, const TrainOptions& options,
    TrainReport& report, const std::function<void(int epoch, double loss)>& progress = {});

}  // namespace train

#endif
