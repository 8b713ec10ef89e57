/*
 * Replays the games of a PDN file and prints one line for each, then a line of totals. runReplay
 * checks the arguments, loads and parses the whole file, then hands the games in turn to
 * replayOne, whose result feeds the count of complete games. A game that fails does not stop the
 * run, while bad arguments or a file that cannot be read or parsed end it before the first game
 * line. The exit status is 0 when all games replay, 1 when some fail and 2 for a refusal.
 */
#include "replay.h"

#include <chrono>
#include <cstdio>

#include "fen.h"
#include "pdn.h"
#include "rules.h"

namespace {

constexpr int kBadArguments = 2;

int refuse(const std::string& message) {
    std::fprintf(stderr, "checkers-bench: %s\n", message.c_str());
    return kBadArguments;
}

// Appends to `text`, which may hold part of the file when the result is false. Binary mode keeps
// the bytes as they are on disk.
bool readFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // A directory opens but cannot be read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

// One tab-separated line: number, rules, plies, status, FEN, draw.
bool replayOne(const PdnGame& game, Checkers::Rules fallback) {
    int rules = fallback;
    std::string error;
    // `rules` starts as the fallback and gameRules may change it. A failure still prints six
    // fields, so readers of the table can rely on the columns.
    if (!gameRules(game, fallback, rules, error)) {
        std::printf("%d\t-\t0\tunreadable: %s\t-\t-\n", game.number, error.c_str());
        return false;
    }
    const Layout layout = layoutFor(rules, true);
    GameRecord record(layout);
    const ReplayOutcome outcome = replayGame(game, layout, record);
    std::string status = "ok";
    // A failed ply above 0 points at a move; a failure without one is reported with the outcome's
    // own error text.
    if (!outcome.ok && outcome.failedPly > 0) {
        status = "illegal at ply " + std::to_string(outcome.failedPly) + ": " + outcome.failedMove;
    } else if (!outcome.ok) {
        status = "unreadable: " + outcome.error;
    }
    // The record is asked even after a failed replay, so the draw and FEN columns show the state
    // it was left in.
    const DrawVerdict draw = record.draw();
    const std::string drawText =
        draw.found() ? "draw at ply " + std::to_string(draw.ply) + ": " + draw.reason : "-";
    std::printf("%d\t%s\t%d\t%s\t%s\t%s\n", game.number,
                rulesName(static_cast<Checkers::Rules>(rules)), outcome.plies, status.c_str(),
                toFen(record.position(), record.side1ToMove(), layout).c_str(), drawText.c_str());
    return outcome.ok;
}

}  // namespace

int runReplay(const std::vector<std::string>& args) {
    std::string path;
    Checkers::Rules rules = Checkers::ENGLISH;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--rules") {
            // Steps over the value as well, and a repeated --rules replaces the earlier one. A
            // second path, by contrast, is refused because `path` is already set.
            if (k + 1 >= args.size() || !parseRules(args[k + 1], rules)) {
                return refuse("--rules needs russian or english");
            }
            ++k;
        } else if (path.empty() && !args[k].empty() && args[k][0] != '-') {
            path = args[k];
        } else {
            return refuse("replay: unexpected argument \"" + args[k] + "\"");
        }
    }
    if (path.empty()) {
        return refuse("replay needs a PDN file");
    }
    std::string text;
    if (!readFile(path, text)) {
        return refuse("cannot read " + path);
    }
    // Started after the file is loaded, so the games-per-second figure covers parsing, replaying
    // and printing but not the disk read.
    const auto start = std::chrono::steady_clock::now();
    std::vector<PdnGame> games;
    std::string error;
    if (!parsePdn(text, games, error)) {
        return refuse(path + ": " + error);
    }
    int complete = 0;
    long plies = 0;
    for (const PdnGame& game : games) {
        complete += replayOne(game, rules);
        // Counts the moves listed in the game, even if the replay stopped early: a 40-move list
        // that fails at ply 3 still adds 40.
        plies += static_cast<long>(game.moves.size());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int total = static_cast<int>(games.size());
    std::printf("games %d\tok %d\tfailed %d\tplies %ld\t%.3f s\t%.0f games/s\n", total, complete,
                total - complete, plies, seconds, seconds > 0 ? total / seconds : 0.0);
    return complete == total ? 0 : 1;
}
