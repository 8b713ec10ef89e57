// The command line of checkers-bench, checked in full before anything runs.
#ifndef CHECKERS_TOOLS_BENCH_COMMAND_LINE_H
#define CHECKERS_TOOLS_BENCH_COMMAND_LINE_H

#include <string>
#include <vector>

#include "board/position.h"
#include "core/checkers.h"

enum class BenchMode { Help, Perft, Search, Suite };

struct BenchOptions {
    BenchMode mode = BenchMode::Help;
    board::Rules rules = board::Rules::Russian;
    // Plies: the perft depth, or the search depth given by a level.
    int depth = 0;
    bool seeded = false;
    unsigned seed = 0;
    bool exhaustive = false;
    // A position text, from the command line or a file; empty for the initial
    // position. Its form is checked by the engine when it is loaded.
    std::string position;
    bool positionGiven = false;
    long maxExhaustiveMs = 3000;
};

// A search of one ply never plays a move: every root move is already a leaf.
constexpr int kMinSearchDepth = Checkers::kMinDepth;
constexpr int kMaxSearchDepth = Checkers::kMaxDepth;

// The arguments after the program name. False with a one-line description of
// the first problem found in `error`.
bool parseBenchOptions(const std::vector<std::string>& args, BenchOptions& options,
                       std::string& error);

const char* benchUsage();

// The exit status of a refused command line.
constexpr int kBadArguments = 2;
// Prints "checkers-bench: message" on the error stream; kBadArguments.
int refuse(const std::string& message);

// The milliseconds of a --time option: 1 to 3600000. False with the refusal's
// text in `error`.
bool parseTimeMs(const std::string& text, int& timeMs, std::string& error);

// The threads of a strong search given by `option` (--threads): 1 to
// strong::kMaxThreads. False with the refusal's text in `error`.
bool parseThreads(const std::string& option, const std::string& text, int& threads,
                  std::string& error);

#endif
