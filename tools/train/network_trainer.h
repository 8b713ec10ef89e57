// The trainer of the learned evaluation's network (strong/network.h): the
// network learns what the fitted pattern terms leave over, by minibatch
// gradient descent (Adam) on the cross-entropy between the winning chance of
// the patterns' value plus its correction and a target: the game's result, or
// a mix of it and the search's value as for the patterns. Every
// position is taken as it is and turned round with its result reversed. A
// batch is cut into a fixed number of slices whose gradients are added in
// order, and the order of the positions and the first weights come from
// the seed alone, so that the network is the same on any number of threads.
#ifndef CHECKERS_TOOLS_TRAIN_NETWORK_TRAINER_H
#define CHECKERS_TOOLS_TRAIN_NETWORK_TRAINER_H

#include <cstdint>
#include <functional>
#include <vector>

#include "strong/learned_evaluation.h"
#include "train/training_data.h"

namespace train {

struct NetworkOptions {
    strong::Rules rules = strong::Rules::Russian;
    int epochs = 9;
    int batch = 4096;  // positions a step; a last, partial batch is left out
    // The share of the game's result in the target; the rest is the search's value.
    double resultShare = 1;
    std::uint64_t seed = 1;
    int threads = 1;
};

struct NetworkReport {
    std::size_t positions = 0;  // those the learned evaluation covers, before turning
    double scale = 0;           // hundredths of a man to one unit of the logistic function
    double patternLoss = 0;     // the patterns alone, on the results of the positions
    double endLoss = 0;         // with the network, as the search reads it
};

// Fits a network to `positions` on top of `patterns` (whose own network, if
// any, is not used); `progress` (may be empty) hears of every epoch.
strong::NetworkWeights trainNetwork(const std::vector<TrainingPosition>& positions,
                                    const strong::LearnedEvaluation& patterns,
                                    const NetworkOptions& options, NetworkReport& report,
                                    const std::function<void(int epoch)>& progress = {});

// The mean cross-entropy against the results of the covered positions: of
// `learned`'s patterns alone and of its whole value; how many positions.
struct NetworkLoss {
    std::size_t positions = 0;
    double patterns = 0;
    double withNetwork = 0;
};
NetworkLoss networkLoss(const std::vector<TrainingPosition>& positions,
                        const strong::LearnedEvaluation& learned, double scale);

}  // namespace train

#endif
