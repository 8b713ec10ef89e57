// The options of checkers-bench match, as read from its command line.
#ifndef CHECKERS_TOOLS_BENCH_MATCH_OPTIONS_H
#define CHECKERS_TOOLS_BENCH_MATCH_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "bench/strong_play.h"
#include "rules/rules.h"

struct MatchOptions {
    board::Rules rules = board::Rules::Russian;
    PlayerLevel a;
    PlayerLevel b;
    int games = 0;   // 0: every opening twice
    int first = 0;   // the number of the first game: a long match played in parts
    int timeMs = 0;  // 0: the levels' own budgets
    int jobs = 1;
    std::string pdn;
    bool seeded = false;
    std::uint64_t seed = 0;
    // Player B as an engine program speaking the protocol, when given.
    std::string engine;
    int engineTimeoutMs = 0;  // 0: twice the move time and five seconds
    bool sprt = false;
    double elo0 = 0;
    double elo1 = 0;
    double alpha = 0.05;
    double beta = 0.05;
    // The evaluation each strong side searches with: hand or learned; empty
    // for the levels' own.
    std::string evalA;
    std::string evalB;
    // The threads of each strong side's search.
    int threadsA = 1;
    int threadsB = 1;
    // The strong levels play from the opening book unless told not to.
    bool book = true;
    // A weights file the strong side searches with in place of the installed
    // one, so that candidate weights meet the shipped ones in one build.
    std::string weightsA;
    std::string weightsB;
    std::string networkA;
    std::string networkB;
};

// The engine's move time: what Grandmaster is given.
int engineMoveTimeMs(const MatchOptions& options);
// How long the engine may stay silent.
int engineTimeoutMs(const MatchOptions& options);

// The arguments after "match" into `options`; false, with the reason on
// standard error, for arguments it refuses. `help`: --help was asked.
bool parseMatch(std::vector<std::string> args, MatchOptions& options, bool& help);

#endif
