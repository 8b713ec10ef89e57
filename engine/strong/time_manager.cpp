#include "strong/time_manager.h"

#include <algorithm>

namespace strong {

namespace {

// The soft bound of a settled search, as a part of the budget.
constexpr double kSoftPart = 0.55;
// Past this many depths with the same best move and no fall it is settled.
constexpr int kSteadyDepths = 6;

bool sameMove(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.captured == b.captured;
}

}  // namespace

void TimeManager::start(double budget, int legalMoves) {
    budget_ = budget;
    onlyMove_ = legalMoves == 1;
    depths_ = 0;
    changes_ = 0;
    fall_ = 0;
    steadyDepths_ = 0;
}

void TimeManager::completed(const Move& best, int value) {
    changes_ *= 0.5;
    if (depths_ > 0) {
        const bool changed = !sameMove(best, best_);
        if (changed) {
            changes_ += 1;
        }
        fall_ = std::max(value_ - value, 0);
        steadyDepths_ = changed || fall_ > 10 ? 0 : steadyDepths_ + 1;
    }
    best_ = best;
    value_ = value;
    ++depths_;
}

bool TimeManager::inDoubt() const {
    return changes_ > 0.4 || fall_ > 20;
}

bool TimeManager::stopAfterDepth(double elapsed) const {
    if (budget_ <= 0) {
        return false;
    }
    if (onlyMove_) {
        return true;
    }
    double scale = (1 + changes_) * std::clamp(1 + fall_ / 50.0, 1.0, 1.6);
    if (steadyDepths_ >= kSteadyDepths) {
        scale *= 0.7;
    }
    return elapsed > kSoftPart * budget_ * std::min(scale, 2.0);
}

bool TimeManager::stopWithinDepth(double elapsed, bool failingLow) const {
    if (budget_ <= 0) {
        return false;
    }
    return elapsed >= kHardLimit * budget_ || (elapsed >= budget_ && !failingLow && !inDoubt());
}

}  // namespace strong
