/*
 * Replays the games of a PDN file through the engine, prints one line for each game it reaches and
 * ends with totals and a speed. runReplay checks the arguments, then reads and parses the whole
 * file before the first replay, and hands the games one at a time to replayOne. That function
 * settles the game's rules, replays it and returns an outcome, whose ok flag and ply count go into
 * the totals. Bad arguments and unusable files leave through refuse, while a game that fails is
 * reported on its own line and the run goes on.
 */
#include "bench/replay.h"

#include <chrono>
#include <cstdio>

#include "bench/command_line.h"
#include "common/option_reader.h"
#include "common/output_check.h"
#include "core/board_adapter.h"
#include "games/game_file_reading.h"
#include "record/fen.h"
#include "record/pdn.h"
#include "rules/rules.h"

namespace {

// One tab-separated line: number, rules, plies, status, FEN, draw.
ReplayOutcome replayOne(const PdnGame& game, board::Rules first) {
    board::Rules rules = first;
    ReadingError error;
    // Without rules there is no record to take a position from, so this line puts dashes in the
    // rules, FEN and draw columns and still has six columns, as the other lines do.
    if (!gameRules(game, first, rules, error)) {
        std::printf("%d\t-\t0\tunreadable: %s\t-\t-\n", game.number, describe(error).c_str());
        return {};
    }
    GameRecord record;
    ReplayOutcome outcome = replayByItsRules(game, first, true, record);
    const Layout& layout = record.layout();
    std::string status = "ok";
    // A failedPly above 0 means that a move was rejected; otherwise outcome.error holds the
    // reason. With failedPly 7 and failedMove "c3-d4" the status reads "illegal at ply 7: c3-d4".
    if (!outcome.ok && outcome.failedPly > 0) {
        status = "illegal at ply " + std::to_string(outcome.failedPly) + ": " + outcome.failedMove;
    } else if (!outcome.ok) {
        status = "unreadable: " + describe(outcome.error);
    }
    const DrawVerdict draw = record.draw();
    const std::string drawText = draw.found() ? "draw at ply " + std::to_string(draw.ply) + ": " +
                                                    board::drawRuleName(draw.kind)
                                              : "-";
    // A game without GameType says that its rules were found from its moves.
    std::string rulesText = rulesName(layout.rules);
    if (game.tag("GameType").empty()) {
        rulesText += " (no GameType)";
    }
    // The rules column and the FEN both follow the record's layout, not `first`, which is only the
    // rule set to try first.
    std::printf("%d\t%s\t%d\t%s\t%s\t%s\n", game.number, rulesText.c_str(), outcome.plies,
                status.c_str(),
                toFen(board::toText(record.position()), record.side1ToMove(), layout).c_str(),
                drawText.c_str());
    return outcome;
}

}  // namespace

int runReplay(const std::vector<std::string>& args) {
    const OptionReader reader({{"--rules", true}}, "replay");
    ParsedArguments parsed;
    std::string error;
    if (!reader.read(args, parsed, error)) {
        return refuse(error);
    }
    if (parsed.helpAsked) {
        std::fputs(benchUsage(), stdout);
        return 0;
    }
    board::Rules rules = board::Rules::English;
    if (parsed.has("--rules") && !parseRules(parsed.value("--rules"), rules)) {
        return refuse("unknown rules '" + parsed.value("--rules") + "' (russian or english)");
    }
    if (parsed.plain.empty()) {
        return refuse("replay needs a PDN file");
    }
    if (parsed.plain.size() > 1) {
        return refuse("replay: unexpected argument '" + parsed.plain[1] + "'");
    }
    const std::string& path = parsed.plain[0];
    // The window's limits: a regular file of at most kLargestGameFile.
    std::string text;
    FileRefusal refusal;
    if (!read_game_file(path, text, refusal)) {
        return refuse("cannot read " + path + ": " + reason_of(refusal));
    }
    // The clock starts once the file is in memory, so the games per second cover parsing,
    // replaying and printing, but not the reading of the file.
    const auto start = std::chrono::steady_clock::now();
    std::vector<PdnGame> games;
    // A text in which every game has a fault of syntax is no PDN; beside
    // good games a faulty one is reported on its line.
    ReadingError refused;
    if (!parsePdn(text, games, refused)) {
        return refuse(path + ": " + describe(refused));
    }
    if (games.empty()) {
        return refuse("no game in " + path);
    }
    int complete = 0;
    long plies = 0;
    int total = 0;
    for (const PdnGame& game : games) {
        const ReplayOutcome outcome = replayOne(game, rules);
        // The bool adds 1 or 0. The total is counted here too, not taken from games.size(), so
        // that after an early break the failed count covers only games that were reached.
        complete += outcome.ok;
        plies += outcome.plies;
        ++total;
        if (!flushOutput()) {
            break;  // the rest could not be reported either
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("games %d\tok %d\tfailed %d\tplies %ld\t%.3f s\t%.0f games/s\n", total, complete,
                total - complete, plies, seconds, seconds > 0 ? total / seconds : 0.0);
    return complete == total ? 0 : 1;
}
