/*
 * Times the strong search on the built-in middlegame positions, with one line for each search and
 * a sum for each rule set. runSpeed turns the arguments into a time limit, a thread count and an
 * evaluation, then walks the rule sets and calls searchOne for the positions that belong to each.
 * searchOne adds its nodes and seconds to the Total of that rule set. The seconds are those the
 * search reports, so reading a FEN and printing stay out of the speed.
 */
#include "bench/speed.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/command_line.h"
#include "bench/middlegame_positions.h"
#include "bench/train_commands.h"
#include "common/option_reader.h"
#include "core/board_adapter.h"
#include "endgame/probe.h"
#include "record/fen.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/search.h"

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const OptionReader& reader() {
    static const OptionReader options({{"--time", true}, {"--eval", true}, {"--threads", true}},
                                      "speed");
    return options;
}

// Sums for one rule set. The summary divides all nodes by all seconds, which is not the mean of
// the speeds: 1000 nodes in 1 s and 6000 in 2 s give 7000 / 3, about 2333 per second, where the
// mean of 1000 and 3000 would be 2000.
struct Total {
    std::uint64_t nodes = 0;
    double seconds = 0;
};

// A time of zero gives a speed of 0 instead of a division by zero.
double perSecond(std::uint64_t nodes, double seconds) {
    return seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
}

// `learned`: the weights to search with, null for the hand-written evaluation.
bool searchOne(const MiddlegamePosition& entry, int timeMs, int threads,
               const strong::LearnedEvaluation* learned, Total& total) {
    const board::Rules rules = entry.rules;
    strong::SearchRequest request;
    request.rules = rules;
    request.timeMs = timeMs;
    // No variety among the moves, so that the plain search is what gets timed.
    request.varietyPlies = 0;
    request.learned = learned;
    request.threads = threads;
    std::string error;
    if (!fromFen(entry.fen, layoutFor(entry.rules, true), request.position, error)) {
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
    board::Rules only = board::Rules::Russian;
    if (!both && !parseRules(parsed.plain[0], only)) {
        return refuse("unknown rules '" + parsed.plain[0] + "' (russian or english)");
    }
    // The default is the grandmaster level's budget. The pointer is used without a check, so the
    // name must stay one that findStrongLevel knows.
    int timeMs = strong::findStrongLevel("grandmaster")->budgetMs;
    if (parsed.has("--time") && !parseTimeMs(parsed.value("--time"), timeMs, error)) {
        return refuse(error);
    }
    int threads = 1;
    if (parsed.has("--threads") &&
        !parseThreads("--threads", parsed.value("--threads"), threads, error)) {
        return refuse(error);
    }
    const std::string evaluation = parsed.has("--eval") ? parsed.value("--eval") : "";
    // Other names are refused here, so a false from parseEvaluation in the loop can only mean that
    // there are no learned weights for those rules.
    if (!evaluation.empty() && evaluation != "hand" && evaluation != "learned") {
        return refuse("bad --eval '" + evaluation + "' (hand or learned)");
    }
    for (const board::Rules rules : {board::Rules::English, board::Rules::Russian}) {
        if (!both && rules != only) {
            continue;
        }
        // --eval's evaluation, else the levels' own.
        const strong::LearnedEvaluation* learned = strong::levelEvaluation(rules);
        // Done inside the loop because the weights belong to a rule set. For "hand" this sets
        // `learned` to null, which searchOne passes on as the hand-written evaluation.
        if (!evaluation.empty() && !parseEvaluation(evaluation, rules, learned)) {
            return refuse("the learned evaluation cannot be read");
        }
        Total total;
        for (std::size_t k = 0; k < kMiddlegamePositionCount; ++k) {
            const MiddlegamePosition& entry = kMiddlegamePositions[k];
            if (entry.rules == rules && !searchOne(entry, timeMs, threads, learned, total)) {
                return EXIT_FAILURE;
            }
        }
        std::printf("%s: %" PRIu64 " nodes in %.1f ms, %.0f nodes per second\n", rulesName(rules),
                    total.nodes, total.seconds * 1000.0, perSecond(total.nodes, total.seconds));
    }
    return EXIT_SUCCESS;
}
