// checkers-bench selfplay and train: the positions and the fitting of the
// learned evaluation's weights.
#ifndef CHECKERS_TOOLS_BENCH_TRAIN_COMMANDS_H
#define CHECKERS_TOOLS_BENCH_TRAIN_COMMANDS_H

#include <string>
#include <vector>

#include "strong/learned_evaluation.h"

int runSelfPlay(const std::vector<std::string>& args);
int runTrain(const std::vector<std::string>& args);
// checkers-bench train-network: the network on top of the pattern weights.
int runTrainNetwork(const std::vector<std::string>& args);
// checkers-bench problems: the problem collection made from self-play.
int runProblems(const std::vector<std::string>& args);

// "hand" or "learned" (the installed weights of the rules): false for any
// other text or for learned weights that cannot be read (said on stderr).
bool parseEvaluation(const std::string& text, strong::Rules rules,
                     const strong::LearnedEvaluation*& out);

#endif
