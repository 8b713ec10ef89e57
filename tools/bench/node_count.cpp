#include "bench/node_count.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/command_line.h"
#include "bench/middlegame_positions.h"
#include "common/option_reader.h"
#include "record/fen.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/search.h"

namespace {

const OptionReader& reader() {
    static const OptionReader options({{"--depth", true}}, "bench");
    return options;
}

// What the count depends on is the search and the evaluation the levels play
// with: one thread, a depth and no clock, no variety among the moves, no game
// before the position, the table cleared for each position and no endgame
// database (whose files a build may or may not have made yet).
bool countOne(strong::Search& search, const MiddlegamePosition& entry, int depth,
              std::uint64_t& nodes, double& seconds) {
    strong::SearchRequest request;
    request.rules = entry.rules;
    request.timeMs = 0;
    request.maxDepth = depth;
    request.varietyPlies = 0;
    // The evaluation the levels play with, so that the count follows it.
    request.learned = strong::levelEvaluation(entry.rules);
    std::string error;
    if (!fromFen(entry.fen, layoutFor(entry.rules, true), request.position, error)) {
        std::fprintf(stderr, "checkers-bench: built-in position %s: %s\n", entry.fen,
                     error.c_str());
        return false;
    }
    search.clear();
    const strong::SearchResult result = search.run(request);
    std::printf("%-8s %-66s %12" PRIu64 " nodes  %9.1f ms\n", rulesName(entry.rules), entry.fen,
                result.nodes, result.seconds * 1000.0);
    nodes += result.nodes;
    seconds += result.seconds;
    return true;
}

}  // namespace

int runNodeCount(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    std::string error;
    if (!reader().read(args, parsed, error)) {
        return refuse(error);
    }
    if (!parsed.plain.empty()) {
        return refuse("unexpected argument '" + parsed.plain[0] + "'");
    }
    long long depth = kNodeCountDepth;
    if (parsed.has("--depth") && !parseInteger(parsed.value("--depth"), 1, 20, depth)) {
        return refuse("bad --depth '" + parsed.value("--depth") + "' (plies, 1 to 20)");
    }
    strong::Search search;
    std::uint64_t nodes = 0;
    double seconds = 0;
    for (std::size_t k = 0; k < kMiddlegamePositionCount; ++k) {
        if (!countOne(search, kMiddlegamePositions[k], static_cast<int>(depth), nodes, seconds)) {
            return EXIT_FAILURE;
        }
    }
    std::printf("depth: %lld\n", depth);
    std::printf("nodes: %" PRIu64 "\n", nodes);
    std::printf("nodes per second: %.0f\n",
                seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
    return EXIT_SUCCESS;
}
