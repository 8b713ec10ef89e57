#include "bench/speed.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_options.h"
#include "bench/train_commands.h"
#include "common/option_reader.h"
#include "endgame/probe.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/search.h"

namespace {

struct SpeedPosition {
    Checkers::Rules rules;
    const char* fen;
};

// Positions after 12 to 32 plies of games between the strong levels, nine to
// eleven pieces a side, none with a forced move.
constexpr SpeedPosition kPositions[] = {
    {Checkers::ENGLISH, "B:W17,21,22,23,24,25,28,29,30,32:B1,2,3,4,5,6,8,10,14,15"},
    {Checkers::ENGLISH, "W:W17,19,21,22,23,25,29,30,32:B1,2,4,5,6,8,10,11,14"},
    {Checkers::ENGLISH, "B:W11,17,21,22,23,25,27,29,30:B1,2,4,6,8,9,10,14,15"},
    {Checkers::ENGLISH, "B:W18,21,22,23,24,27,29,30,31,32:B1,2,3,4,5,6,9,10,11,20"},
    {Checkers::ENGLISH, "B:W16,17,21,22,23,25,27,29,30:B1,2,4,5,6,8,10,14,15"},
    {Checkers::RUSSIAN, "W:W17,19,21,22,24,26,28,29,30,31,32:B1,2,3,4,6,7,10,12,13,15,18"},
    {Checkers::RUSSIAN, "B:W17,21,22,26,27,28,30,31,32:B1,2,3,4,6,7,10,12,13"},
    {Checkers::RUSSIAN, "W:W17,21,22,23,24,26,30,31,32:B2,3,4,5,7,9,10,13,16"},
    {Checkers::RUSSIAN, "B:W17,21,22,23,26,28,30,31:B2,4,5,8,9,10,13,16"},
    {Checkers::RUSSIAN, "W:W17,21,22,23,26,28,30,31,32:B1,2,3,4,7,9,10,13,16"},
};

const OptionReader& reader() {
    static const OptionReader options({{"--time", true}, {"--eval", true}}, "speed");
    return options;
}

struct Total {
    std::uint64_t nodes = 0;
    double seconds = 0;
};

double perSecond(std::uint64_t nodes, double seconds) {
    return seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
}

// `learned`: the weights to search with, null for the hand-written evaluation.
bool searchOne(const SpeedPosition& entry, int timeMs, const strong::LearnedEvaluation* learned,
               Total& total) {
    const strong::Rules rules = strong::rulesOf(entry.rules);
    strong::SearchRequest request;
    request.rules = rules;
    request.timeMs = timeMs;
    request.varietyPlies = 0;
    request.learned = learned;
    std::string error;
    if (!strong::fromFen(entry.fen, layoutFor(entry.rules, true), request.position, error)) {
        std::fprintf(stderr, "checkers-bench: built-in position %s: %s\n", entry.fen,
                     error.c_str());
        return false;
    }
    // A search of its own for each position, as for a move of a new game.
    strong::Search search;
    search.setProbe(&endgame::Probe::installed());
    const strong::SearchResult result = search.run(request);
    std::printf("%-8s %-66s depth %2d  %10" PRIu64 " nodes  %9.1f ms  %10.0f nodes/s\n",
                rulesName(entry.rules), entry.fen, result.depth, result.nodes,
                result.seconds * 1000.0, perSecond(result.nodes, result.seconds));
    total.nodes += result.nodes;
    total.seconds += result.seconds;
    return true;
}

}  // namespace

int runSpeed(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    std::string error;
    if (!reader().read(args, parsed, error)) {
        return refuse(error);
    }
    if (parsed.plain.size() > 1) {
        return refuse("unexpected argument '" + parsed.plain[1] + "'");
    }
    bool both = parsed.plain.empty();
    Checkers::Rules only = Checkers::RUSSIAN;
    if (!both && !parseRules(parsed.plain[0], only)) {
        return refuse("unknown rules '" + parsed.plain[0] + "' (russian or english)");
    }
    int timeMs = strong::findStrongLevel("grandmaster")->budgetMs;
    if (parsed.has("--time") && !parseTimeMs(parsed.value("--time"), timeMs, error)) {
        return refuse(error);
    }
    const std::string evaluation = parsed.has("--eval") ? parsed.value("--eval") : "";
    if (!evaluation.empty() && evaluation != "hand" && evaluation != "learned") {
        return refuse("bad --eval '" + evaluation + "' (hand or learned)");
    }
    for (const Checkers::Rules rules : {Checkers::ENGLISH, Checkers::RUSSIAN}) {
        if (!both && rules != only) {
            continue;
        }
        // --eval's evaluation, else the levels' own.
        const strong::LearnedEvaluation* learned = strong::levelEvaluation(strong::rulesOf(rules));
        if (!evaluation.empty() && !parseEvaluation(evaluation, strong::rulesOf(rules), learned)) {
            return refuse("the learned evaluation cannot be read");
        }
        Total total;
        for (const SpeedPosition& entry : kPositions) {
            if (entry.rules == rules && !searchOne(entry, timeMs, learned, total)) {
                return EXIT_FAILURE;
            }
        }
        std::printf("%s: %" PRIu64 " nodes in %.1f ms, %.0f nodes per second\n", rulesName(rules),
                    total.nodes, total.seconds * 1000.0, perSecond(total.nodes, total.seconds));
    }
    return EXIT_SUCCESS;
}
