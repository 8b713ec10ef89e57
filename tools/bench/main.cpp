// checkers-bench: move-tree counts, single searches and the search benchmark
// suite of the draughts engine.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/analyse.h"
#include "bench/book_builder.h"
#include "bench/collection.h"
#include "bench/command_line.h"
#include "bench/match.h"
#include "bench/node_count.h"
#include "bench/replay.h"
#include "bench/speed.h"
#include "bench/strong_search.h"
#include "bench/suite.h"
#include "bench/train_commands.h"
#include "common/output_check.h"
#include "perft/perft.h"
#include "rules/rules.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts each depth from 1 to maxDepth as a separate run and prints its row at once, so the
// shallow results are there while a deep count is still going. A count that reports itself
// incomplete ends the command with a failure and without a row for that depth.
int runPerft(Checkers& engine, int maxDepth) {
    PerftCounter counter(engine);
    std::printf("%5s %15s %15s %12s %15s\n", "depth", "calls", "distinct", "time ms", "calls/s");
    for (int depth = 1; depth <= maxDepth; ++depth) {
        PerftCount count;
        const auto start = std::chrono::steady_clock::now();
        const bool complete = counter.count(depth, count);
        const double seconds = secondsSince(start);
        if (!complete) {
            std::fprintf(stderr,
                         "checkers-bench: a position in the tree has more than %d distinct "
                         "moves; counting stopped\n",
                         PerftCounter::kMaxChildren);
            return EXIT_FAILURE;
        }
        // A count too quick for the clock would divide by zero, so it shows a rate of 0. One
        // million calls in 0.5 s give 500.000 ms and 2000000 calls/s.
        const double rate = seconds > 0 ? static_cast<double>(count.calls) / seconds : 0.0;
        std::printf("%5d %15" PRIu64 " %15" PRIu64 " %12.3f %15.0f\n", depth, count.calls,
                    count.distinct, seconds * 1000.0, rate);
        if (!flushOutput()) {
            break;  // nobody reads the deeper counts
        }
    }
    return EXIT_SUCCESS;
}

int runSearch(Checkers& engine, const BenchOptions& options) {
    // Engines seed the generator with the clock when they are built; a given
    // seed makes the tie-breaks repeat.
    if (options.seeded) {
        std::srand(options.seed);
    }
    // The depth in plies is handed over as the skill, so the cast must work for numbers that may
    // have no named level.
    engine.setSkill(static_cast<Checkers::GameSkill>(options.depth));
    // The search would leave the board as it is, which must not read as a reply.
    if (!engine.checkCapture2() && !engine.checkMove2()) {
        std::printf("no move: side 2 cannot move in this position\n");
        return EXIT_SUCCESS;
    }
    // The engine's counter is not reset here, so the search's own nodes are the difference between
    // the two readings.
    const std::uint64_t nodesBefore = engine.nodes;
    const auto start = std::chrono::steady_clock::now();
    if (options.exhaustive) {
        engine.go2Exhaustive();
    } else {
        engine.go2();
    }
    const double seconds = secondsSince(start);
    // Printed after the search, which has played its reply: this is the board after side 2's move,
    // not the one that was loaded.
    std::printf("position: %s\n", engine.toString(false).c_str());
    std::printf("value: %d\n", engine.rootValue);
    std::printf("nodes: %" PRIu64 "\n", engine.nodes - nodesBefore);
    std::printf("time: %.3f ms\n", seconds * 1000.0);
    return EXIT_SUCCESS;
}

// Chooses the command by the first word. The subcommands get the arguments after that word and do
// their own parsing, while parseBenchOptions gets the whole list because it reads the mode from
// it. Called with nothing, the program prints its usage on the error stream with status 2; help
// that was asked for goes to standard output with success.
int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs(benchUsage(), stderr);
        return kBadArguments;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "replay") {
        return runReplay(rest);
    }
    if (args[0] == "analyse") {
        return runAnalyse(rest);
    }
    if (args[0] == "collection") {
        return runCollection(rest);
    }
    if (args[0] == "match") {
        return runMatch(rest);
    }
    if (args[0] == "bench") {
        return runNodeCount(rest);
    }
    if (args[0] == "selfplay") {
        return runSelfPlay(rest);
    }
    if (args[0] == "train") {
        return runTrain(rest);
    }
    if (args[0] == "train-network") {
        return runTrainNetwork(rest);
    }
    if (args[0] == "problems") {
        return runProblems(rest);
    }
    if (args[0] == "book") {
        return runBook(rest);
    }
    if (args[0] == "speed") {
        return runSpeed(rest);
    }
    // Has to come before parseBenchOptions: both kinds of search share the word "search", and the
    // remaining arguments decide which one is meant.
    if (args[0] == "search" && wantsStrongSearch(rest)) {
        return runStrongSearch(rest);
    }
    BenchOptions options;
    std::string error;
    if (!parseBenchOptions(args, options, error)) {
        return refuse(error);
    }
    if (options.mode == BenchMode::Help) {
        std::fputs(benchUsage(), stdout);
        return EXIT_SUCCESS;
    }
    if (options.mode == BenchMode::Suite) {
        return runSuite(options.maxExhaustiveMs) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::unique_ptr<Checkers> engine = makeEngine(options.rules);
    // A text is loaded just when one was given; otherwise the engine keeps the board makeEngine
    // set up. This precedes both perft and search, so neither starts from a refused position.
    if (options.positionGiven && !engine->fromString(options.position)) {
        return refuse("malformed position (expected 32 piece codes from 1 to 5)");
    }
    if (options.mode == BenchMode::Perft) {
        return runPerft(*engine, options.depth);
    }
    return runSearch(*engine, options);
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so args[0] in run is the command. The process ends with what
    // finishOutput returns for this status.
    const int status = run(std::vector<std::string>(argv + 1, argv + argc));
    return finishOutput("checkers-bench", status);
}
