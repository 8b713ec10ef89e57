// checkers-endgame: builds the endgame databases and shows what they hold.
//
//   checkers-endgame generate RULES --pieces N --out DIR [--slices LIST] [--jobs N] [--resume]
//                             [--quiet]
//   checkers-endgame stats RULES --dir DIR [--pieces N]
//   checkers-endgame verify RULES --dir DIR [--pieces N] [--jobs N]
//   checkers-endgame probe RULES --dir DIR FEN
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/option_reader.h"
#include "common/output_check.h"
#include "core/board_adapter.h"
#include "endgame/generator.h"
#include "endgame/slice_file.h"
#include "record/board_move.h"
#include "record/fen.h"
#include "record/notation.h"
#include "strong/search.h"

namespace {

// Command-line front end for the endgame databases: main checks the options and the shared
// numbers, then hands over to one function for each mode. Each mode builds an endgame::Database
// for one rule set at a time and fills it either by generating slices or by reading a folder's
// slice files before it looks anything up. Bad arguments end with status 2 through refuse, while
// failures of the work itself end with EXIT_FAILURE. Standard output is flushed before a
// successful return, so a table or an answer that could not be written also gives a failure
// status.
constexpr int kBadArguments = 2;

// The piece range stands here as plain text, while main checks against endgame::kMaxPieces; a
// change to that constant needs this text changed too.
const char kUsage[] =
    "usage: checkers-endgame generate RULES --pieces N --out DIR [--slices LIST] [--jobs N]\n"
    "                                 [--resume] [--quiet]\n"
    "       checkers-endgame stats RULES --dir DIR [--pieces N]\n"
    "       checkers-endgame verify RULES --dir DIR [--pieces N] [--jobs N]\n"
    "       checkers-endgame probe RULES --dir DIR FEN\n"
    "RULES is russian, english or both. generate writes every slice of N pieces or\n"
    "fewer (2 to 6) into DIR, and the slices of LIST (names such as 0m3k-0m2k, our\n"
    "men and kings, then theirs, comma-separated) with the slices they lead to, one\n"
    "zlib-compressed file a slice, each as soon as it is made (--resume reads the\n"
    "slices DIR has instead of making them again); it prints one line a slice:\n"
    "positions, wins, draws and losses for the side to move, the longest win\n"
    "(plies to conversion), the seconds it took; stats prints the same for the files\n"
    "of DIR; verify checks every value of the files against the values of its\n"
    "moves, on N threads (--jobs); probe prints the value of a position (FEN) and the\n"
    "database's move.\n";

// Hands back the status along with printing the message, so that callers can write `return
// refuse(...)` in one step.
int refuse(const std::string& message) {
    std::fprintf(stderr, "checkers-endgame: %s\n", message.c_str());
    return kBadArguments;
}

// "both" passes both tests and gives Russian, then English, which is the order the modes work in.
// Unknown text adds nothing, and that is how it is recognised: `rules` must therefore be empty on
// entry.
bool rulesList(const std::string& text, std::vector<endgame::Rules>& rules) {
    if (text == "russian" || text == "both") {
        rules.push_back(endgame::Rules::Russian);
    }
    if (text == "english" || text == "both") {
        rules.push_back(endgame::Rules::English);
    }
    return !rules.empty();
}

// The column widths (8, 12, four times 12, 8, 9) must stay equal to those in printSlice, or the
// titles no longer stand over their numbers.
void printHeader() {
    std::printf("%-8s %-12s %12s %12s %12s %12s %8s %9s\n", "rules", "slice", "positions", "wins",
                "draws", "losses", "longest", "seconds");
}

void printSlice(endgame::Rules rules, const endgame::SliceReport& r) {
    std::printf("%-8s %-12s %12" PRIu64 " %12" PRIu64 " %12" PRIu64 " %12" PRIu64 " %8d %9.3f\n",
                endgame::rulesName(rules).c_str(), r.material.name().c_str(), r.positions, r.wins,
                r.draws, r.losses, r.longestWin, r.seconds);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Only reports: whether the problems also end the run is left to the caller. generate and probe go
// on after them, readFolder returns false.
void sayEach(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        std::fprintf(stderr, "checkers-endgame: %s\n", message.c_str());
    }
}

// Writes each slice as soon as it is made, so that a run stopped halfway
// keeps what it made (--resume goes on from there); lets go of each slice of
// the most pieces once the slices that crown into it are made, since
// nothing else looks it up.
int generate(const std::vector<endgame::Rules>& rulesSets, int pieces,
             const std::vector<endgame::Material>& extra, const std::string& out, int jobs,
             bool resume, bool quiet) {
    // Makes only the last folder of the path, with the mode narrowed by the umask. When the folder
    // is there already, as in a --resume run, the call changes nothing.
    mkdir(out.c_str(), 0777);
    if (!quiet) {
        printHeader();
    }
    for (const endgame::Rules rules : rulesSets) {
        const auto start = std::chrono::steady_clock::now();
        endgame::Database db(rules);
        // Reads slices of every size up to kMaxPieces, not just up to `pieces`, since --slices may
        // ask for larger ones. A refused file is named on stderr and the run goes on.
        if (resume) {
            std::vector<std::string> problems;
            endgame::readSlices(out, db, endgame::kMaxPieces, problems);
            sayEach(problems);
        }
        std::uint64_t positions = 0;
        // Time spent in writeSlice, summed apart so that the closing line can show computing and
        // writing separately: 12 s overall with 2 s of writing prints as 10 s and 2 s.
        double writing = 0;
        try {
            endgame::generate(
                db, pieces, jobs,
                [&](const endgame::SliceReport& r) {
                    positions += r.positions;
                    const auto written = std::chrono::steady_clock::now();
                    std::string error;
                    if (!endgame::writeSlice(out, db, r.material, error)) {
                        // The callback returns nothing, so a failed write leaves it as an
                        // exception, for the catch below to turn into a message and a failure
                        // status.
                        throw std::runtime_error(error);
                    }
                    writing += secondsSince(written);
                    if (!quiet) {
                        printSlice(rules, r);
                        // Shows the line at once even when output goes to a file or a pipe. The
                        // result can be ignored here because the stream's error flag stays set,
                        // and the last flushOutput of the run sees it.
                        flushOutput();
                    }
                    for (const endgame::Material& m : db.materials()) {
                        // Frees memory only for slices of exactly `pieces` pieces whose rank is
                        // strictly below that of the slice just made; equal ranks stay. With
                        // --slices nothing is released, because a larger slice looks up smaller
                        // ones after a capture: with --pieces 4, the five-piece 0m3k-0m2k still
                        // needs four-piece slices.
                        if (extra.empty() && m.pieces() == pieces &&
                            endgame::conversionRank(m) < endgame::conversionRank(r.material)) {
                            db.release(m);
                        }
                    }
                },
                extra);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "checkers-endgame: %s\n", e.what());
            return EXIT_FAILURE;
        }
        if (!quiet) {
            std::printf("%s: %" PRIu64 " positions in %.2f s, written in %.2f s\n",
                        endgame::rulesName(rules).c_str(), positions, secondsSince(start) - writing,
                        writing);
        }
    }
    return flushOutput() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Reads the rules' files of `dir` into `db`, naming on stderr each file
// refused; false, with a message, when `dir` is no folder or has no file of
// the rules, or when a file was refused.
bool readFolder(const std::string& dir, endgame::Database& db, int pieces) {
    // stat follows symbolic links, so a link to a folder is accepted as the folder.
    struct stat info;
    if (stat(dir.c_str(), &info) != 0) {
        std::fprintf(stderr, "checkers-endgame: %s: %s\n", dir.c_str(), std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "checkers-endgame: %s: not a folder\n", dir.c_str());
        return false;
    }
    std::vector<std::string> problems;
    const int read = endgame::readSlices(dir, db, pieces, problems);
    sayEach(problems);
    // Said only when nothing else was: if files were refused, sayEach has already given the reason
    // for the empty result.
    if (read == 0 && problems.empty()) {
        std::fprintf(stderr, "checkers-endgame: %s has no endgame file of %s rules\n", dir.c_str(),
                     endgame::rulesName(db.rules()).c_str());
    }
    // One refused file is enough for false even if others were read, but those others stay in
    // `db`, and stats still prints them.
    return read > 0 && problems.empty();
}

int stats(const std::vector<endgame::Rules>& rulesSets, const std::string& dir, int pieces) {
    printHeader();
    bool complete = true;
    for (const endgame::Rules rules : rulesSets) {
        endgame::Database db(rules);
        // readFolder stands first on purpose: with `complete` on the left, a failure for the first
        // rules would short-circuit the reading for the second.
        complete = readFolder(dir, db, pieces) && complete;
        for (const endgame::Material& m : db.materials()) {
            printSlice(rules, endgame::countSlice(db, m));
        }
    }
    return flushOutput() && complete ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Slices are checked side by side on `jobs` threads (each reads only the
// database), a line each as it is done; the first failure stops the rest.
int verify(const std::vector<endgame::Rules>& rulesSets, const std::string& dir, int pieces,
           int jobs) {
    // The rule sets are checked one after the other, so a failure in the first returns before the
    // second is read.
    for (const endgame::Rules rules : rulesSets) {
        endgame::Database db(rules);
        if (!readFolder(dir, db, pieces)) {
            return EXIT_FAILURE;
        }
        // A list of its own, fixed before the threads start, so that an index means the same slice
        // to each of them.
        const std::vector<endgame::Material> slices = db.materials();
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::mutex printing;
        const auto work = [&] {
            // The atomic increment hands each index to one thread only. `failed` is looked at
            // before a slice is begun, so slices already under way on other threads are finished
            // and still print their lines.
            for (std::size_t i = next++; i < slices.size() && !failed; i = next++) {
                const auto start = std::chrono::steady_clock::now();
                std::string reason;
                const bool ok = endgame::verifySlice(db, slices[i], reason);
                // Held to the end of the loop body: it keeps lines whole and also covers the
                // update of `failed`, whose separate read and write could otherwise let a late
                // "ok" overwrite another thread's failure.
                std::lock_guard<std::mutex> lock(printing);
                std::printf("%-8s %-12s %s %.3f s\n", endgame::rulesName(rules).c_str(),
                            slices[i].name().c_str(), ok ? "ok" : reason.c_str(),
                            secondsSince(start));
                std::fflush(stdout);
                failed = failed || !ok;
            }
        };
        std::vector<std::thread> helpers;
        // Starts at 1 because the calling thread works too: --jobs 4 makes three helpers, --jobs 1
        // none.
        for (int t = 1; t < jobs; ++t) {
            helpers.emplace_back(work);
        }
        work();
        // The helpers use `db`, `slices` and the flags by reference, so they must all be joined
        // before this scope ends, on failure as well.
        for (std::thread& t : helpers) {
            t.join();
        }
        if (failed) {
            return EXIT_FAILURE;
        }
    }
    return flushOutput() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// A draw is what remains when a value is neither win nor loss, and it has no distance to show.
std::string valueText(endgame::Value v) {
    if (endgame::isWin(v)) {
        return "win in " + std::to_string(endgame::distanceOf(v)) + " plies to conversion";
    }
    if (endgame::isLoss(v)) {
        return "loss in " + std::to_string(endgame::distanceOf(v)) + " plies to conversion";
    }
    return "draw";
}

int probe(endgame::Rules rules, const std::string& dir, const std::string& fen) {
    const Layout layout = layoutFor(rules, rules == board::Rules::Russian);
    board::Position position;
    std::string error;
    if (!fromFen(fen, layout, position, error)) {
        return refuse("FEN: " + error);
    }
    // An empty board can get through fromFen, so it is refused here as a bad argument before any
    // file is read.
    if ((position.pieces[0] | position.pieces[1]) == 0) {
        return refuse("FEN: the board has no piece, which is no position");
    }
    endgame::Database db(rules);
    std::vector<std::string> problems;
    // Problems with files are not fatal here: the one slice the position needs may have been read
    // all the same, and the lookup below decides.
    endgame::readSlices(dir, db, endgame::kMaxPieces, problems);
    sayEach(problems);
    endgame::Value value = endgame::kDraw;
    if (!db.lookup(position, value)) {
        std::fprintf(stderr, "checkers-endgame: the position's slice is not in %s\n", dir.c_str());
        return EXIT_FAILURE;
    }
    std::printf("value: %s\n", valueText(value).c_str());
    board::Move move;
    endgame::Value after = endgame::kDraw;
    // Without a move from bestMove the value stands alone, and the run still counts as a success.
    if (endgame::bestMove(db, position, move, after)) {
        const LegalMove legal = toLegalMove(position, move);
        std::vector<LegalMove> all{legal};
        std::printf("move: %s\n", moveText(legal, all, layout).c_str());
    }
    return flushOutput() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const OptionReader reader({{"--pieces", true},
                               {"--out", true},
                               {"--dir", true},
                               {"--jobs", true},
                               {"--slices", true},
                               {"--resume", false},
                               {"--quiet", false}});
    ParsedArguments parsed;
    std::string error;
    if (!reader.read(args, parsed, error)) {
        return refuse(error);
    }
    // Comes before the count of plain arguments, so that --help works alone, without a mode or
    // rules.
    if (parsed.helpAsked) {
        std::fputs(kUsage, stdout);
        return flushOutput() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (parsed.plain.size() < 2) {
        return refuse("a mode and the rules are needed (--help for the usage)");
    }
    const std::string& mode = parsed.plain[0];
    std::vector<endgame::Rules> rules;
    if (!rulesList(parsed.plain[1], rules)) {
        return refuse("unknown rules '" + parsed.plain[1] + "' (russian, english or both)");
    }
    // The default of 4 serves generate only; stats and verify test for --pieces themselves and
    // otherwise take every size up to kMaxPieces.
    long long pieces = 4;
    if (parsed.has("--pieces") &&
        !parseInteger(parsed.value("--pieces"), 2, endgame::kMaxPieces, pieces)) {
        return refuse("--pieces takes a number from 2 to " + std::to_string(endgame::kMaxPieces));
    }
    long long jobs = 1;
    if (parsed.has("--jobs") && !parseInteger(parsed.value("--jobs"), 1, 64, jobs)) {
        return refuse("--jobs takes a number from 1 to 64");
    }
    if (mode == "generate") {
        if (!parsed.has("--out") || parsed.plain.size() != 2) {
            return refuse("generate takes RULES and --out DIR");
        }
        std::vector<endgame::Material> extra;
        std::string list = parsed.value("--slices");
        // Without a comma, find gives npos and min turns it into the list's end. For "0m3k-0m2k"
        // (9 characters) that is 9, so `start` becomes 10 and the loop ends. The `<=` lets the
        // empty name after a trailing comma reach parseMaterial too, instead of being dropped
        // unseen. The test for the option keeps an absent list from being read as one empty name.
        for (std::size_t start = 0; parsed.has("--slices") && start <= list.size();) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            endgame::Material m;
            if (!endgame::parseMaterial(list.substr(start, comma - start), m)) {
                return refuse("--slices: '" + list.substr(start, comma - start) +
                              "' is no slice (such as 0m3k-0m2k)");
            }
            extra.push_back(m);
            start = comma + 1;
        }
        // The narrowing casts lose nothing: both numbers were held to small ranges by parseInteger
        // or are the defaults.
        return generate(rules, static_cast<int>(pieces), extra, parsed.value("--out"),
                        static_cast<int>(jobs), parsed.has("--resume"), parsed.has("--quiet"));
    }
    if (mode == "stats") {
        if (!parsed.has("--dir") || parsed.plain.size() != 2) {
            return refuse("stats takes RULES and --dir DIR");
        }
        return stats(rules, parsed.value("--dir"),
                     parsed.has("--pieces") ? static_cast<int>(pieces) : endgame::kMaxPieces);
    }
    if (mode == "verify") {
        if (!parsed.has("--dir") || parsed.plain.size() != 2) {
            return refuse("verify takes RULES and --dir DIR");
        }
        return verify(rules, parsed.value("--dir"),
                      parsed.has("--pieces") ? static_cast<int>(pieces) : endgame::kMaxPieces,
                      static_cast<int>(jobs));
    }
    if (mode == "probe") {
        // The FEN must arrive as a single argument, and "both" is refused because a position is
        // looked up under one set of rules.
        if (!parsed.has("--dir") || parsed.plain.size() != 3 || rules.size() != 1) {
            return refuse("probe takes one of russian or english, --dir DIR and a FEN");
        }
        return probe(rules[0], parsed.value("--dir"), parsed.plain[2]);
    }
    return refuse("unknown mode '" + mode + "' (generate, stats, verify or probe)");
}
