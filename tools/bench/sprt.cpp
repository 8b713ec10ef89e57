#include "bench/sprt.h"

#include <cmath>

namespace {

// The mean and variance of samples of the given scores and counts.
template <std::size_t N>
void moments(const std::array<double, N>& scores, const std::array<double, N>& counts, double& n,
             double& mean, double& variance) {
    n = 0;
    double sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
        n += counts[k];
        sum += counts[k] * scores[k];
    }
    mean = sum / n;
    variance = 0;
    for (std::size_t k = 0; k < N; ++k) {
        variance += counts[k] * (scores[k] - mean) * (scores[k] - mean);
    }
    variance /= n;
}

// The approximation over samples of the given scores and counts. While
// every sample has the same score (every game won, say) there is no spread
// to divide by: half a sample spread evenly over the scores then stands in
// for what more games would show, so that a few games alone decide nothing.
template <std::size_t N>
double llrOf(const std::array<double, N>& scores, const std::array<int, N>& counts, double elo0,
             double elo1) {
    std::array<double, N> weights{};
    double total = 0;
    for (std::size_t k = 0; k < N; ++k) {
        weights[k] = counts[k];
        total += counts[k];
    }
    if (total == 0) {
        return 0;
    }
    double n = 0;
    double mean = 0;
    double variance = 0;
    moments(scores, weights, n, mean, variance);
    if (variance <= 0) {
        for (double& weight : weights) {
            weight += 0.5 / N;
        }
        moments(scores, weights, n, mean, variance);
    }
    const double s0 = expectedScore(elo0);
    const double s1 = expectedScore(elo1);
    return n * (s1 - s0) * (2 * mean - s0 - s1) / (2 * variance);
}

}  // namespace

SprtBounds sprtBounds(double alpha, double beta) {
    return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}

double expectedScore(double elo) {
    return 1 / (1 + std::pow(10.0, -elo / 400));
}

double trinomialLlr(int wins, int draws, int losses, double elo0, double elo1) {
    return llrOf<3>({0.0, 0.5, 1.0}, {losses, draws, wins}, elo0, elo1);
}

double pentanomialLlr(const std::array<int, 5>& pairs, double elo0, double elo1) {
    return llrOf<5>({0.0, 0.25, 0.5, 0.75, 1.0}, pairs, elo0, elo1);
}

SprtDecision sprtDecision(double llr, const SprtBounds& bounds) {
    if (llr >= bounds.upper) {
        return SprtDecision::AcceptH1;
    }
    if (llr <= bounds.lower) {
        return SprtDecision::AcceptH0;
    }
    return SprtDecision::Continue;
}
