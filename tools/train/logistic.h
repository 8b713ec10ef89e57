// The logistic model both trainers fit: a value's winning chance and the
// cross-entropy of a chance against a target.
#ifndef CHECKERS_TOOLS_TRAIN_LOGISTIC_H
#define CHECKERS_TOOLS_TRAIN_LOGISTIC_H

#include <algorithm>
#include <cmath>

namespace train {

inline double sigmoid(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

inline double crossEntropy(double predicted, double target) {
    predicted = std::clamp(predicted, 1e-9, 1 - 1e-9);
    return -(target * std::log(predicted) + (1 - target) * std::log(1 - predicted));
}

// A game's result from side 1's view (+1, 0, -1) as a winning chance.
inline double resultTarget(int result) {
    return (result + 1) / 2.0;
}

}  // namespace train

#endif
