/*
 * Replays the games of a PDN file in turn, searches those that replay and writes the collection
 * back with marks and values. The arguments are settled and the whole file is parsed before the
 * first search, so a bad option or an unreadable file costs no search time. Each game adds its
 * text, annotated or as it stood, to one string, which goes out after the last game. Progress goes
 * to stderr and so never mixes with games sent to standard output.
 */
#include "bench/analyse.h"

#include <unistd.h>

#include <cstdio>

#include "analysis/game_analysis.h"
#include "analysis/game_annotation.h"
#include "bench/command_line.h"
#include "common/option_reader.h"
#include "common/output_check.h"
#include "endgame/probe.h"
#include "games/atomic_save.h"
#include "games/game_file_reading.h"
#include "record/pdn.h"
#include "rules/rules.h"
#include "strong/levels.h"

namespace {

// The usage text in benchUsage names this default as well, so the two change together.
constexpr int kDefaultTimeMs = 1000;

// One line on a terminal, rewritten in place; a line a game elsewhere.
class ProgressLine {
  public:
    // Asks about stderr, where the line is written: redirecting standard output to a file leaves
    // the rewriting on.
    ProgressLine() : terminal_(isatty(fileno(stderr)) != 0) {}
    void ply(int game, int games, int done, int total) {
        if (terminal_) {
            std::fprintf(stderr, "\ranalyse: game %d of %d, move %d of %d ", game, games, done,
                         total);
            std::fflush(stderr);
        }
    }
    void game(int game, int games, const std::string& summary) {
        // On a terminal the carriage return puts the summary over the move counter, and the
        // newline then leaves it standing as the game's final line.
        std::fprintf(stderr, "%sanalyse: game %d of %d: %s\n", terminal_ ? "\r" : "", game, games,
                     summary.c_str());
    }

  private:
    bool terminal_;
};

std::string summaryOf(const analysis::GameAnalysis& result) {
    // Indexed by PDN mark number. The marks read below are $1, $2, $4 and $6, so seven slots reach
    // the highest of them.
    int counts[7] = {};
    for (const analysis::MoveAnalysis& move : result.moves)
        ++counts[analysis::nagOf(move.mark)];
    using analysis::MoveMark;
    return std::to_string(result.moves.size()) + " plies, " +
           std::to_string(counts[analysis::nagOf(MoveMark::Blunder)]) + " ??, " +
           std::to_string(counts[analysis::nagOf(MoveMark::Mistake)]) + " ?, " +
           std::to_string(counts[analysis::nagOf(MoveMark::Dubious)]) + " ?!, " +
           std::to_string(counts[analysis::nagOf(MoveMark::Good)]) + " !";
}

}  // namespace

int runAnalyse(const std::vector<std::string>& args) {
    const OptionReader reader({{"--time", true}, {"--out", true}, {"--rules", true}}, "analyse");
    ParsedArguments parsed;
    std::string error;
    if (!reader.read(args, parsed, error))
        return refuse(error);
    if (parsed.helpAsked) {
        std::fputs(benchUsage(), stdout);
        return 0;
    }
    int timeMs = kDefaultTimeMs;
    // Without --time the && stops at has(), and timeMs keeps its default.
    if (parsed.has("--time") && !parseTimeMs(parsed.value("--time"), timeMs, error))
        return refuse(error);
    board::Rules first = board::Rules::English;
    if (parsed.has("--rules") && !parseRules(parsed.value("--rules"), first))
        return refuse("unknown rules '" + parsed.value("--rules") + "' (russian or english)");
    if (parsed.plain.empty())
        return refuse("analyse needs a PDN file");
    if (parsed.plain.size() > 1)
        return refuse("analyse: unexpected argument '" + parsed.plain[1] + "'");
    const std::string& path = parsed.plain[0];
    std::string text;
    FileRefusal refusal;
    if (!read_game_file(path, text, refusal))
        return refuse("cannot read " + path + ": " + reason_of(refusal));
    std::vector<PdnGame> games;
    ReadingError refused;
    if (!parsePdn(text, games, refused))
        return refuse(path + ": " + describe(refused));
    if (games.empty())
        return refuse("no game in " + path);

    ProgressLine progress;
    std::string out;
    int failed = 0;
    const int count = static_cast<int>(games.size());
    for (const PdnGame& game : games) {
        GameRecord record;
        const ReplayOutcome outcome = replayByItsRules(game, first, true, record);
        // A blank line between games; the first game gets none because out is still empty.
        if (!out.empty())
            out += "\n";
        if (!outcome.ok) {
            // Written as it stands, so that the collection keeps every game.
            ++failed;
            progress.game(game.number, count, "not analysed: " + describe(outcome.error));
            // The game's own stretch of the file. Its trailing line ends are cut and one is put
            // back, so games followed by no blank line or by three come out alike.
            std::string original = text.substr(game.textBegin, game.textEnd - game.textBegin);
            while (!original.empty() && (original.back() == '\n' || original.back() == '\r'))
                original.pop_back();
            out += original + "\n";
            continue;
        }
        analysis::GameAnalysisRequest request;
        request.game = analysis::gameLineOf(record);
        request.timeMs = timeMs;
        // Taken from the replayed record, not from --rules, since the games of one file may differ
        // in their rules.
        request.learned = strong::levelEvaluation(record.layout().rules);
        request.probe = &endgame::Probe::installed();
        const analysis::GameAnalysis result = analysis::analyseGame(
            request, [&](int done, int total) { progress.ply(game.number, count, done, total); });
        // The header is a copy that annotate changes; it has to be set back before toPdn, or the
        // annotations made in it would not be written.
        GameHeader header = record.header();
        analysis::annotate(header, result, record);
        record.setHeader(header);
        out += record.toPdn();
        progress.game(game.number, count, summaryOf(result));
    }
    if (parsed.has("--out")) {
        // Nothing is written until all games are done, so an interrupted run leaves the --out file
        // as it was.
        if (!save_atomically(parsed.value("--out"), out, refusal)) {
            std::fprintf(stderr, "checkers-bench: cannot write %s: %s\n",
                         parsed.value("--out").c_str(), reason_of(refusal).c_str());
            return 1;
        }
    } else {
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (!flushOutput())
            return 1;
    }
    // Games that could not be replayed are in the output by now; they show only in the status.
    return failed == 0 ? 0 : 1;
}
