/*
 * Runs one search at a strong level and prints the move with its value, depth, nodes, speed and
 * line of play. wantsStrongSearch decides from the arguments whether this search is meant, and
 * runStrongSearch relies on that answer, so it has to be asked first. runStrongSearch fills a
 * request from the level, lets the options override it, settles the position and prints what the
 * search returns. The position comes from an argument, a file or the start of the game, and its
 * layout decides how the moves are written.
 */
#include "bench/strong_search.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench/command_line.h"
#include "bench/strong_play.h"
#include "common/option_reader.h"
#include "core/board_adapter.h"
#include "endgame/probe.h"
#include "games/game_file_reading.h"
#include "record/fen.h"
#include "rules/rules.h"
#include "strong/levels.h"

namespace {

// Shared by wantsStrongSearch and runStrongSearch, so that both read the same arguments in the
// same way.
const OptionReader& reader() {
    static const OptionReader options({{"--file", true},
                                       {"--seed", true},
                                       {"--time", true},
                                       {"--depth", true},
                                       {"--threads", true},
                                       {"--exhaustive", false}},
                                      "search");
    return options;
}

// A position file is small: anything larger is refused unread, and a FIFO
// or device unopened, as the window refuses them.
constexpr std::uint64_t kLargestPositionFile = 64 * 1024;

// Only fills `error`; the caller adds the path and prints the message.
bool readText(const std::string& path, std::string& text, std::string& error) {
    FileRefusal refusal;
    if (!read_game_file(path, text, refusal, kLargestPositionFile)) {
        error = describe(refusal);
        return false;
    }
    return true;
}

// A position text (side 2 to move, as the other modes take it) or a FEN.
bool readPosition(const std::string& text, board::Rules rules, board::Position& out, Layout& layout,
                  std::string& error) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    // The first character that is not white space tells the two forms apart: a FEN starts with W
    // or B for the side to move, a position text with a piece code from 1 to 5.
    if (first != std::string::npos && (text[first] == 'W' || text[first] == 'B')) {
        layout = layoutFor(rules, true);
        std::string fen = text.substr(first);
        // A text from a file often ends in a line break, which is cut off before the FEN is
        // parsed.
        while (!fen.empty() && std::isspace(static_cast<unsigned char>(fen.back()))) {
            fen.pop_back();
        }
        return fromFen(fen, layout, out, error);
    }
    auto engine = makeEngine(rules);
    // `layout` is left alone on this path, so the one the caller passed in stays in force for a
    // position text.
    if (!engine->fromString(text)) {
        error = "malformed position (expected 32 piece codes from 1 to 5, or a FEN)";
        return false;
    }
    out = board::fromEngine(*engine, board::kSide2);
    return true;
}

}  // namespace

// True promises what runStrongSearch takes for granted: the arguments can be read, there are at
// least two plain ones, and the second names a strong level. Arguments with a fault give false
// without a message.
bool wantsStrongSearch(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    std::string error;
    if (!reader().read(args, parsed, error) || parsed.helpAsked || parsed.plain.size() < 2) {
        return false;
    }
    return strong::findStrongLevel(parsed.plain[1]) != nullptr;
}

int runStrongSearch(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    std::string error;
    if (!reader().read(args, parsed, error)) {
        return refuse(error);
    }
    // The reader knows the option although it is refused here, so that arguments with it can still
    // be read and get this answer.
    if (parsed.has("--exhaustive")) {
        return refuse("--exhaustive applies to the six depth levels only");
    }
    board::Rules checkersRules = board::Rules::Russian;
    if (!parseRules(parsed.plain[0], checkersRules)) {
        return refuse("unknown rules '" + parsed.plain[0] + "' (russian or english)");
    }
    if (parsed.plain.size() > 3) {
        return refuse("unexpected argument '" + parsed.plain[3] + "'");
    }
    const board::Rules rules = checkersRules;
    // The pointer is used unchecked, as plain[0] is above; both rest on wantsStrongSearch having
    // returned true for these arguments.
    const strong::StrongLevel& level = *strong::findStrongLevel(parsed.plain[1]);
    strong::SearchRequest request;
    request.rules = rules;
    // The level's budget is set before the options are read, so --time replaces it and a run
    // without --time keeps it.
    request.timeMs = level.budgetMs;
    request.contempt = level.contempt;
    request.learned = strong::levelEvaluation(rules);
    if (parsed.has("--time") && !parseTimeMs(parsed.value("--time"), request.timeMs, error)) {
        return refuse(error);
    }
    if (parsed.has("--threads") &&
        !parseThreads("--threads", parsed.value("--threads"), request.threads, error)) {
        return refuse(error);
    }
    long long number = 0;
    if (parsed.has("--depth")) {
        // A fixed depth without a clock: the same tree on every run, for comparing builds.
        if (parsed.has("--time")) {
            return refuse("--depth and --time together");
        }
        // The bound stands both in the check and in the message, so the two have to change
        // together.
        if (!parseInteger(parsed.value("--depth"), 1, strong::kMaxPly - 8, number)) {
            return refuse("bad --depth '" + parsed.value("--depth") + "' (plies, 1 to " +
                          std::to_string(strong::kMaxPly - 8) + ")");
        }
        // A time of 0 stands for no clock. The output further down also tests it to choose between
        // printing the time and printing the depth.
        request.timeMs = 0;
        request.maxDepth = static_cast<int>(number);
    }
    if (parsed.has("--seed")) {
        // The upper bound is the largest unsigned 32-bit number.
        if (!parseInteger(parsed.value("--seed"), 0, 4294967295LL, number)) {
            return refuse("bad seed '" + parsed.value("--seed") +
                          "' (a number from 0 to 4294967295)");
        }
        request.seed = static_cast<std::uint64_t>(number);
    }
    std::string text;
    if (parsed.has("--file")) {
        // The plain arguments are the rules, the level and the position in that order, so a third
        // one clashes with --file.
        if (parsed.plain.size() > 2) {
            return refuse("a position both as an argument and with --file");
        }
        std::string fileError;
        if (!readText(parsed.value("--file"), text, fileError)) {
            return refuse("cannot read position file '" + parsed.value("--file") +
                          "': " + fileError);
        }
    } else if (parsed.plain.size() > 2) {
        text = parsed.plain[2];
    }
    board::Position position = board::initialPosition();
    position.toMove = board::kSide2;
    // Side 2 moves first in the position texts, so it plays the first mover's colour.
    Layout layout = layoutFor(checkersRules, false);
    // With no text the initial position set above is searched, with side 2 to move.
    if (!text.empty() && !readPosition(text, rules, position, layout, error)) {
        return refuse(error);
    }
    // A search away from the start of a game: no variety among the moves.
    request.position = position;
    // Giving a seed asks for variety, so the request then keeps its default number of variety
    // plies. Without a seed the number is 0.
    request.varietyPlies = parsed.has("--seed") ? request.varietyPlies : 0;
    strong::Search search;
    search.setProbe(&endgame::Probe::installed());
    const strong::SearchResult result = search.run(request);
    // A side without a move is a valid answer and no error, hence status 0. It has to be caught
    // before result.move is used.
    if (!result.hasMove) {
        std::printf("no move: the side to move cannot move in this position\n");
        return 0;
    }
    if (request.timeMs > 0) {
        std::printf("level: %s (%d ms)\n", level.statusName, request.timeMs);
    } else {
        std::printf("level: %s (depth %d)\n", level.statusName, request.maxDepth);
    }
    // A line of one move gives that move in the same notation as the pv below.
    std::printf("move: %s\n", variationText(position, rules, {result.move}, layout).c_str());
    std::printf("value: %d\n", result.value);
    std::printf("depth: %d\n", result.depth);
    std::printf("nodes: %" PRIu64 "\n", result.nodes);
    std::printf("nodes per second: %.0f\n",
                result.seconds > 0 ? static_cast<double>(result.nodes) / result.seconds : 0.0);
    std::printf("time: %.3f ms\n", result.seconds * 1000.0);
    std::printf("pv: %s\n", variationText(position, rules, result.pv, layout).c_str());
    // This is the position after the chosen move, not the one that was searched.
    std::printf("position: %s\n", board::toText(board::afterMove(position, result.move)).c_str());
    return 0;
}
