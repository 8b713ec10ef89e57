// The sequential probability ratio test that ends a match once it decides
// between two hypotheses of the first player's strength, Elo0 (H0) and Elo1
// (H1), with the error rates alpha (H1 accepted when H0 holds) and beta.
//
// The log-likelihood ratio is the usual normal approximation: with N samples
// of mean score s and variance v, and s0, s1 the scores the logistic Elo
// model expects of Elo0 and Elo1,
//     LLR = N (s1 - s0) (2 s - s0 - s1) / (2 v).
// A sample is a game (scores 0, 1/2, 1: the trinomial form) or a pair of
// games of one opening with the colours reversed (mean scores 0, 1/4, 1/2,
// 3/4, 1: the pentanomial form, which takes out what the opening gives).
// The test stops when the LLR leaves (log(beta / (1 - alpha)),
// log((1 - beta) / alpha)).
#ifndef CHECKERS_TOOLS_BENCH_SPRT_H
#define CHECKERS_TOOLS_BENCH_SPRT_H

#include <array>

struct SprtBounds {
    double lower;  // H0 accepted at or below
    double upper;  // H1 accepted at or above
};

SprtBounds sprtBounds(double alpha, double beta);

// The expected score of a player `elo` points stronger, 1 / (1 + 10^(-elo / 400)).
double expectedScore(double elo);

// Games won, drawn and lost by the first player.
double trinomialLlr(int wins, int draws, int losses, double elo0, double elo1);

// Pairs of games in which the first player made 0, 1/2, 1, 3/2 and 2 points.
double pentanomialLlr(const std::array<int, 5>& pairs, double elo0, double elo1);

enum class SprtDecision { Continue, AcceptH0, AcceptH1 };

SprtDecision sprtDecision(double llr, const SprtBounds& bounds);

#endif
