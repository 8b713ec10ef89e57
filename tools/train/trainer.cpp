/*
 * Turns self-play positions into a table of 16-bit evaluation weights and measures such a table
 * against the hand-written evaluation. A position becomes a sparse list of weight indices and
 * coefficients; their weighted sum, divided by a scale, goes through the logistic function to give
 * side 1's winning chance. trainWeights fits the scale first, since the targets depend on it, then
 * builds the samples, lets Fit supply loss and gradient for each Adam step, and rounds the result.
 * Targets and predictions are from side 1's view, so scores given for the side to move are negated
 * when side 2 moves.
 */
#include "train/trainer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "strong/evaluation.h"
#include "train/logistic.h"

namespace train {

namespace {

using namespace strong::patterns;

// Fixed, so that the sums come out the same on any number of threads.
constexpr int kSlices = 16;
// Search values are cut to this range before the logistic function, so v / scale stays within 50
// either way even at fitScale's smallest scale, 40.
constexpr double kValueCap = 2000;

// A position's terms: weight index within a phase and coefficient.
struct Term {
    int index;
    double coefficient;
};

struct Sample {
    strong::Position position;
    double opening;  // the phase's share
    double target;
};

// Writes the terms to `out`, which needs room for kMaxTerms, and returns their number. Each region
// is looked up in the position and in the position turned round, with opposite signs, so both
// sides share one set of weights and equal configurations cancel out.
int termsOf(const strong::Position& p, Term* out) {
    int n = 0;
    const strong::Position t = board::turnedRound(p);
    for (int r = 0; r < kRegions; ++r) {
        out[n++] = {r * kConfigurations + regionIndex(p, r), 1.0};
        out[n++] = {r * kConfigurations + regionIndex(t, r), -1.0};
    }
    for (strong::Mask k = p.kingsOf(strong::kSide1); k; k &= k - 1) {
        out[n++] = {kKingBase + __builtin_ctz(k), 1.0};
    }
    for (strong::Mask k = p.kingsOf(strong::kSide2); k; k &= k - 1) {
        // Side 2's king squares are mirrored onto side 1's: a king on bit 5 uses weight kKingBase
        // + 26, with the sign reversed.
        out[n++] = {kKingBase + 31 - __builtin_ctz(k), -1.0};
    }
    const strong::Mask men1 = p.men(strong::kSide1);
    const strong::Mask men2 = p.men(strong::kSide2);
    out[n++] = {kManTerm, static_cast<double>(strong::countBits(men1) - strong::countBits(men2))};
    out[n++] = {kKingTerm, static_cast<double>(strong::countBits(p.kingsOf(strong::kSide1)) -
                                               strong::countBits(p.kingsOf(strong::kSide2)))};
    out[n++] = {kTempoTerm, p.toMove == strong::kSide1 ? 1.0 : -1.0};
    if (const int lead = kingLead(p)) {
        out[n++] = {kKingLeadTerm, static_cast<double>(lead)};
    }
    if (const int hold = longDiagonalHold(p)) {
        out[n++] = {kLongDiagonalTerm, static_cast<double>(hold)};
    }
    return n;
}

// Two terms a region, up to 24 kings and the five scalar terms. termsOf does not check the bound,
// so a new term needs room here too.
constexpr int kMaxTerms = 2 * kRegions + 24 + 5;

}  // namespace

// Tries a geometric grid, 40, 42, 44.1 and so on up to about 1479, and keeps the scale with the
// least summed loss. With no positions every loss is 0, and as only a strictly smaller loss
// replaces the best, 150 is returned.
double fitScale(const std::vector<TrainingPosition>& positions) {
    auto loss = [&](double scale) {
        double sum = 0;
        for (const TrainingPosition& t : positions) {
            const double v = std::clamp(static_cast<double>(t.value), -kValueCap, kValueCap);
            sum += crossEntropy(sigmoid(v / scale), resultTarget(t.result));
        }
        return sum;
    };
    double best = 150;
    double bestLoss = loss(best);
    for (double scale = 40; scale <= 1500; scale *= 1.05) {
        const double l = loss(scale);
        if (l < bestLoss) {
            bestLoss = l;
            best = scale;
        }
    }
    return best;
}

// A search value of 0 gives a chance of 0.5, so with resultShare 0.5 the search adds 0.25 to the
// target.
double mixedTarget(const TrainingPosition& t, double resultShare, double scale) {
    const double searched =
        sigmoid(std::clamp(static_cast<double>(t.value), -kValueCap, kValueCap) / scale);
    return resultShare * resultTarget(t.result) + (1 - resultShare) * searched;
}

namespace {

double targetOf(const TrainingPosition& t, const TrainOptions& options, double scale) {
    return mixedTarget(t, options.resultShare, scale);
}

// Keeps a reference to the samples, which must outlive it, and one gradient and loss per slice,
// reused from call to call.
class Fit {
  public:
    Fit(const std::vector<Sample>& samples, double scale, int threads)
        : samples_(samples),
          scale_(scale),
          threads_(std::max(threads, 1)),
          gradients_(kSlices, std::vector<double>(kWeightCount)),
          losses_(kSlices) {}

    // The mean loss of `weights`, and its gradient into `gradient`.
    double evaluate(const std::vector<double>& weights, std::vector<double>& gradient) {
        std::vector<std::thread> threads;
        // Each slice number is handed out once, and a slice writes only its own gradient and loss,
        // so the threads need no lock; the sums wait for the joins.
        std::atomic<int> next{0};
        auto work = [&]() {
            for (int slice = next++; slice < kSlices; slice = next++) {
                runSlice(slice, weights);
            }
        };
        for (int k = 0; k < std::min(threads_, kSlices); ++k) {
            threads.emplace_back(work);
        }
        for (std::thread& t : threads) {
            t.join();
        }
        std::fill(gradient.begin(), gradient.end(), 0.0);
        double loss = 0;
        for (int slice = 0; slice < kSlices; ++slice) {
            loss += losses_[static_cast<std::size_t>(slice)];
            const std::vector<double>& g = gradients_[static_cast<std::size_t>(slice)];
            for (std::size_t k = 0; k < gradient.size(); ++k) {
                gradient[k] += g[k];
            }
        }
        // There must be at least one sample, or the mean would be 0 / 0; trainWeights makes no
        // call without samples.
        const double n = static_cast<double>(samples_.size());
        for (double& g : gradient) {
            g /= n;
        }
        return loss / n;
    }

  private:
    void runSlice(int slice, const std::vector<double>& weights) {
        std::vector<double>& g = gradients_[static_cast<std::size_t>(slice)];
        std::fill(g.begin(), g.end(), 0.0);
        double loss = 0;
        const std::size_t n = samples_.size();
        // Neighbouring slices share a bound, so no sample is missed or taken twice: of 100 samples
        // slice 0 takes 0 to 5, slice 1 takes 6 to 11 and slice 15 takes 93 to 99.
        const std::size_t begin = n * static_cast<std::size_t>(slice) / kSlices;
        const std::size_t end = n * static_cast<std::size_t>(slice + 1) / kSlices;
        Term terms[kMaxTerms];
        for (std::size_t k = begin; k < end; ++k) {
            const Sample& s = samples_[k];
            const int count = termsOf(s.position, terms);
            const double opening = s.opening;
            const double ending = 1 - opening;
            double value = 0;
            for (int t = 0; t < count; ++t) {
                const auto at = static_cast<std::size_t>(terms[t].index);
                value += terms[t].coefficient *
                         (opening * weights[at] + ending * weights[at + kWeightsPerPhase]);
            }
            const double predicted = sigmoid(value / scale_);
            loss += crossEntropy(predicted, s.target);
            // The derivative of the cross-entropy by the value: the logistic function's own slope
            // cancels out, leaving the error over the scale. Each weight's gradient is this times
            // its coefficient and phase share.
            const double d = (predicted - s.target) / scale_;
            for (int t = 0; t < count; ++t) {
                const auto at = static_cast<std::size_t>(terms[t].index);
                g[at] += d * terms[t].coefficient * opening;
                g[at + kWeightsPerPhase] += d * terms[t].coefficient * ending;
            }
        }
        losses_[static_cast<std::size_t>(slice)] = loss;
    }

    const std::vector<Sample>& samples_;
    double scale_;
    int threads_;
    std::vector<std::vector<double>> gradients_;
    std::vector<double> losses_;
};

// The remainder makes the test hold in either phase. trainWeights spares these terms the pull
// toward zero, so the worth of a man is not shrunk.
bool isScalarTerm(int k) {
    return k % kWeightsPerPhase >= kManTerm;
}

}  // namespace

// Uncovered positions are skipped for both evaluations, so the means compare like with like; with
// none left the losses stay 0.
HeldOutLoss heldOutLoss(const std::vector<TrainingPosition>& positions,
                        const strong::PatternWeights& weights, const TrainOptions& options,
                        double scale) {
    const strong::LearnedEvaluation learned(weights);
    HeldOutLoss out;
    for (const TrainingPosition& t : positions) {
        if (!learnedCovers(t.position)) {
            continue;
        }
        const double target = targetOf(t, options, scale);
        const int hand = strong::evaluate(t.position, options.rules);
        const int handSide1 = t.position.toMove == strong::kSide1 ? hand : -hand;
        const double handChance = sigmoid(handSide1 / scale);
        const double learnedChance = sigmoid(learned.patternValue(t.position) / scale);
        out.hand += crossEntropy(handChance, target);
        out.learned += crossEntropy(learnedChance, target);
        out.handOnResults += crossEntropy(handChance, resultTarget(t.result));
        out.learnedOnResults += crossEntropy(learnedChance, resultTarget(t.result));
        ++out.positions;
    }
    if (out.positions > 0) {
        const double n = static_cast<double>(out.positions);
        out.hand /= n;
        out.learned /= n;
        out.handOnResults /= n;
        out.learnedOnResults /= n;
    }
    return out;
}

strong::PatternWeights trainWeights(const std::vector<TrainingPosition>& positions,
                                    const TrainOptions& options, TrainReport& report,
                                    const std::function<void(int epoch, double loss)>& progress) {
    std::vector<TrainingPosition> covered;
    for (const TrainingPosition& t : positions) {
        if (learnedCovers(t.position)) {
            covered.push_back(t);
        }
    }
    report = TrainReport{};
    report.positions = covered.size();
    const double scale = covered.empty() ? 150 : fitScale(covered);
    report.scale = scale;

    std::vector<Sample> samples;
    samples.reserve(covered.size());
    double handLoss = 0;
    for (const TrainingPosition& t : covered) {
        const double target = targetOf(t, options, scale);
        // The share falls in line with the piece count: kFullPhase pieces or more give 1, half as
        // many give 0.5.
        const double phase =
            std::min(t.position.pieceCount(), kFullPhase) / static_cast<double>(kFullPhase);
        samples.push_back({t.position, phase, target});
        const int hand = strong::evaluate(t.position, options.rules);
        const int handSide1 = t.position.toMove == strong::kSide1 ? hand : -hand;
        handLoss += crossEntropy(sigmoid(handSide1 / scale), target);
    }
    report.handLoss = samples.empty() ? 0 : handLoss / static_cast<double>(samples.size());

    std::vector<double> weights(kWeightCount, 0.0);
    const double kingValue = options.rules == strong::Rules::Russian ? 250 : 130;
    for (int phase = 0; phase < kPhases; ++phase) {
        weights[static_cast<std::size_t>(phase * kWeightsPerPhase + kManTerm)] = 100;
        weights[static_cast<std::size_t>(phase * kWeightsPerPhase + kKingTerm)] = kingValue;
    }
    if (options.start != nullptr) {
        // Replaces the material weights set above. The copy is sized by its source, which may hold
        // at most kWeightCount values.
        std::copy(options.start->values.begin(), options.start->values.end(), weights.begin());
    }
    Fit fit(samples, scale, options.threads);
    std::vector<double> gradient(kWeightCount);
    std::vector<double> first(kWeightCount, 0.0);
    std::vector<double> second(kWeightCount, 0.0);
    // The pull toward zero of priorPositions positions' worth of curvature.
    const double n = std::max<double>(1, static_cast<double>(samples.size()));
    // The logistic function's slope p(1 - p) is at most 0.25, which bounds the curvature one
    // position gives a term of coefficient 1. Dividing by n matches the mean loss: 20 positions,
    // scale 150 and n = 1,000,000 give about 2.2e-10.
    const double l2 = options.priorPositions * 0.25 / (scale * scale * n);
    constexpr double kBeta1 = 0.9;
    constexpr double kBeta2 = 0.999;
    double loss = samples.empty() ? 0 : fit.evaluate(weights, gradient);
    report.startLoss = loss;
    for (int epoch = 1; epoch <= options.epochs && !samples.empty(); ++epoch) {
        // The moments start at zero and would be too small at first. At epoch 1 the corrections
        // are 0.1 and 0.001, which make the step about g / |g|, so a weight moves by about
        // learningRate.
        const double correction1 = 1 - std::pow(kBeta1, epoch);
        const double correction2 = 1 - std::pow(kBeta2, epoch);
        for (std::size_t k = 0; k < weights.size(); ++k) {
            const double g =
                gradient[k] + (isScalarTerm(static_cast<int>(k)) ? 0 : l2 * weights[k]);
            first[k] = kBeta1 * first[k] + (1 - kBeta1) * g;
            second[k] = kBeta2 * second[k] + (1 - kBeta2) * g * g;
            // The 1e-12 gives a weight that has had no gradient a step of 0 instead of 0 / 0.
            const double step =
                first[k] / correction1 / (std::sqrt(second[k] / correction2) + 1e-12);
            weights[k] -= options.learningRate * step;
        }
        loss = fit.evaluate(weights, gradient);
        if (progress && epoch % 10 == 0) {
            progress(epoch, loss);
        }
    }
    report.endLoss = loss;

    strong::PatternWeights out;
    out.rules = options.rules;
    out.values.resize(kWeightCount);
    for (std::size_t k = 0; k < weights.size(); ++k) {
        // Limited before the cast to 16 bits, so that 40000 becomes 32000 rather than wrapping.
        out.values[k] =
            static_cast<std::int16_t>(std::clamp(std::lround(weights[k]), -32000L, 32000L));
    }
    return out;
}

}  // namespace train
