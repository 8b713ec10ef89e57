/*
 * Builds an opening book by searching outward from the initial position and runs the command that
 * does so. buildBook takes one ply at a time: the frontier is cut into chunks, searchMoves fills
 * in the values on several threads, keptMoves picks the moves to store, and the entries added in
 * that ply give the next frontier. Threads share just the task list and a counter; the book itself
 * grows on the calling thread. runBook checks the options, supplies the save callback that writes
 * the file, and reads the finished file back for its totals.
 */
#include "bench/book_builder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <unordered_map>

#include "bench/command_line.h"
#include "board/zobrist.h"
#include "book/book_file.h"
#include "common/option_reader.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/search.h"

namespace {

// Positions searched between two saves of the book so far.
constexpr std::size_t kSaveEvery = 16;
// Each search starts from a cleared table, so that a move's value does not
// depend on what was searched before it or on which thread.
constexpr std::size_t kTableMegabytes = 16;

// The positions met so far, by key, so that a transposition is expanded once.
class SeenPositions {
  public:
    // True when the position is new (and now seen).
    bool insert(const board::Position& p) {
        // The key only chooses the bucket. Whole positions are compared inside it, so two
        // different positions with the same key both count as new.
        auto& bucket = byKey_[board::kZobrist.of(p)];
        if (std::find(bucket.begin(), bucket.end(), p) != bucket.end()) {
            return false;
        }
        bucket.push_back(p);
        return true;
    }

  private:
    std::unordered_map<std::uint64_t, std::vector<board::Position>> byKey_;
};

// One move to search. The list is grouped by position and in generation order, and value stays 0
// until a worker fills it in.
struct MoveTask {
    std::size_t position;  // index in the chunk
    board::Move move;
    int value = 0;
};

// Every legal move of the chunk's positions searched, on `jobs` threads; each
// task's value for the side to move before it.
void searchMoves(const BookBuildOptions& options, std::vector<MoveTask>& tasks,
                 std::vector<std::unique_ptr<strong::Search>>& searches,
                 const std::vector<board::Position>& chunk) {
    // Hands out task indices. Each index goes to one thread, so the tasks can be written without a
    // lock; a thread stops when its index reaches the end of the list.
    std::atomic<std::size_t> next{0};
    auto work = [&](strong::Search& search) {
        for (std::size_t k = next++; k < tasks.size(); k = next++) {
            MoveTask& task = tasks[k];
            const board::Position& before = chunk[task.position];
            strong::SearchRequest request;
            // The search starts after the move, with the opponent to play; the position before it
            // is passed as history.
            request.position = board::afterMove(before, task.move);
            request.rules = options.rules;
            request.history.push_back(before);
            request.timeMs = options.timeMs;
            // With a time set, the clock is meant to end the search and the depth is just a
            // ceiling. Otherwise the move itself counts as the first ply: a depth of 16 leaves 15
            // for the search.
            request.maxDepth = options.timeMs > 0 ? strong::kMaxPly - 8 : options.depth - 1;
            request.varietyPlies = 0;
            request.learned = strong::levelEvaluation(options.rules);
            search.clear();
            const strong::SearchResult result = search.run(request);
            // The result is the opponent's value, so its sign is turned: 30 for the opponent is
            // -30 for the mover. An opponent without a move has lost, which is scored as a win one
            // below kWin.
            task.value = result.hasMove ? -result.value : strong::kWin - 1;
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works with searches[0] itself; with one search no
    // thread is started.
    for (std::size_t j = 1; j < searches.size(); ++j) {
        threads.emplace_back(work, std::ref(*searches[j]));
    }
    work(*searches[0]);
    // The workers refer to the counter, the tasks and the chunk, so all must have finished before
    // this function returns and keptMoves reads the values.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// The moves within the margin of the best, best first.
std::vector<book::BookMove> keptMoves(const BookBuildOptions& options,
                                      const std::vector<MoveTask>& tasks, std::size_t position) {
    std::vector<book::BookMove> moves;
    // The lowest value, so the first task of the position replaces it or equals it. A position
    // without tasks gives an empty list.
    int best = -strong::kWin;
    for (const MoveTask& task : tasks) {
        if (task.position == position) {
            best = std::max(best, task.value);
        }
    }
    for (const MoveTask& task : tasks) {
        // With a best of 25 and a margin of 10, moves worth 15 or more stay and 14 goes. A margin
        // of 0 keeps only the moves equal to the best.
        if (task.position == position && task.value >= best - options.margin) {
            moves.push_back(book::BookMove{task.move.from, task.move.to, task.move.captured,
                                           std::clamp(task.value, -strong::kWin, strong::kWin)});
        }
    }
    // Stable, so moves of equal value stay in generation order and the order does not vary between
    // builds.
    std::stable_sort(
        moves.begin(), moves.end(),
        [](const book::BookMove& a, const book::BookMove& b) { return a.value > b.value; });
    return moves;
}

}  // namespace

bool buildBook(const BookBuildOptions& options, const book::OpeningBook& known,
               const std::function<bool(const book::OpeningBook&, int ply)>& save) {
    std::vector<std::unique_ptr<strong::Search>> searches;
    // At least one search, whatever jobs says, because searchMoves uses searches[0] without
    // asking.
    for (int j = 0; j < std::max(options.jobs, 1); ++j) {
        searches.push_back(std::make_unique<strong::Search>(kTableMegabytes));
    }
    std::vector<book::BookEntry> done;
    SeenPositions seen;
    std::vector<board::Position> frontier{board::initialPosition()};
    seen.insert(frontier[0]);
    const std::size_t cap = static_cast<std::size_t>(options.positions);
    for (int ply = 0; ply < options.plies && !frontier.empty() && done.size() < cap; ++ply) {
        const std::size_t first = done.size();
        // Keeps the book within the cap: with 1990 entries done and a cap of 2000, ten positions
        // of the frontier remain. The loop condition has done.size() below cap, so the unsigned
        // subtraction cannot wrap.
        frontier.resize(std::min(frontier.size(), cap - done.size()));
        for (std::size_t start = 0; start < frontier.size(); start += kSaveEvery) {
            const std::vector<board::Position> chunk(
                frontier.begin() + static_cast<std::ptrdiff_t>(start),
                frontier.begin() +
                    static_cast<std::ptrdiff_t>(std::min(frontier.size(), start + kSaveEvery)));
            std::vector<MoveTask> tasks;
            for (std::size_t k = 0; k < chunk.size(); ++k) {
                // A position from the resumed book gets no tasks; the loop after the search copies
                // its entry instead.
                if (known.find(chunk[k]) != nullptr) {
                    continue;
                }
                board::MoveList legal;
                board::generateMoves(chunk[k], options.rules, legal);
                for (const board::Move& move : legal) {
                    tasks.push_back(MoveTask{k, move, 0});
                }
            }
            searchMoves(options, tasks, searches, chunk);
            // Entries are added in chunk order once the threads have joined, so their order in the
            // book does not depend on which thread finished first.
            for (std::size_t k = 0; k < chunk.size(); ++k) {
                if (const book::BookEntry* entry = known.find(chunk[k])) {
                    done.push_back(*entry);
                    continue;
                }
                std::vector<book::BookMove> moves = keptMoves(options, tasks, k);
                // Empty when the position has no legal move: the game is over there, and no entry
                // is made.
                if (!moves.empty()) {
                    done.push_back(book::BookEntry{chunk[k], std::move(moves)});
                }
            }
            // A chunk made up of known positions has no tasks and is not saved, since it adds
            // nothing that was searched now. That lets a resumed build pass quickly over finished
            // work.
            if (!tasks.empty() && !save(book::OpeningBook(options.rules, done), ply)) {
                return false;
            }
        }
        // The next ply: the positions after the kept moves (after every move
        // while the book is wide), in the order met.
        std::vector<board::Position> next;
        // Entries from first on are those of this ply; earlier ones have been followed already.
        for (std::size_t k = first; k < done.size(); ++k) {
            const board::Position& p = done[k].position;
            board::MoveList legal;
            board::generateMoves(p, options.rules, legal);
            for (const board::Move& move : legal) {
                // Plies count from 0, so a wide of 2 follows every move at plies 0 and 1. After
                // that a move must be among the entry's stored moves.
                bool kept = ply < options.wide;
                for (const book::BookMove& bookMove : done[k].moves) {
                    kept = kept || bookMove.matches(move);
                }
                const board::Position after = board::afterMove(p, move);
                // kept is tested first on purpose: a position reached by a rejected move must not
                // be marked as seen, or a kept move leading to it later would be ignored.
                if (kept && seen.insert(after)) {
                    next.push_back(after);
                }
            }
        }
        frontier = std::move(next);
    }
    // The last save happens in every complete build, even one whose positions were all known and
    // which therefore saved nothing on the way.
    return save(book::OpeningBook(options.rules, done), options.plies);
}

namespace {

// Reads one numeric option within its bounds. An absent option leaves the default in place and
// counts as success; a bad one is reported here, so the caller only has to return the status.
bool readLimit(const ParsedArguments& parsed, const char* option, long long min, long long max,
               int& into) {
    if (!parsed.has(option)) {
        return true;
    }
    long long number = 0;
    if (!parseInteger(parsed.value(option), min, max, number)) {
        refuse(std::string("bad ") + option + " '" + parsed.value(option) + "' (" +
               std::to_string(min) + " to " + std::to_string(max) + ")");
        return false;
    }
    // The bounds given by runBook all fit in an int, the largest being 3600000, so the cast loses
    // nothing.
    into = static_cast<int>(number);
    return true;
}

constexpr const char* kBookUsage =
    "usage: checkers-bench book RULES --out FILE [--plies N] [--wide N] [--depth D | --time MS]\n"
    "                           [--margin M] [--positions N] [--jobs N] [--resume]\n";

}  // namespace

int runBook(const std::vector<std::string>& args) {
    const OptionReader reader({{"--out", true},
                               {"--plies", true},
                               {"--wide", true},
                               {"--depth", true},
                               {"--time", true},
                               {"--margin", true},
                               {"--positions", true},
                               {"--jobs", true},
                               {"--resume", false}},
                              "book");
    ParsedArguments parsed;
    std::string error;
    if (!reader.read(args, parsed, error)) {
        return refuse(error);
    }
    if (parsed.helpAsked) {
        std::fputs(kBookUsage, stdout);
        return EXIT_SUCCESS;
    }
    BookBuildOptions options;
    if (parsed.plain.empty() || !parseRules(parsed.plain[0], options.rules)) {
        return refuse(parsed.plain.empty()
                          ? "RULES missing (russian or english)"
                          : "unknown rules '" + parsed.plain[0] + "' (russian or english)");
    }
    if (parsed.plain.size() > 1) {
        return refuse("unexpected argument '" + parsed.plain[1] + "'");
    }
    if (!parsed.has("--out")) {
        return refuse("book needs --out FILE");
    }
    if (parsed.has("--depth") && parsed.has("--time")) {
        return refuse("book takes --depth or --time, not both");
    }
    // The || chain stops at the first bad option, so one message is printed. The lower bound of 2
    // for --depth leaves at least one ply after the move, and its upper bound is the ceiling that
    // searchMoves uses for timed searches.
    if (!readLimit(parsed, "--plies", 1, 60, options.plies) ||
        !readLimit(parsed, "--wide", 0, 60, options.wide) ||
        !readLimit(parsed, "--depth", 2, strong::kMaxPly - 8, options.depth) ||
        !readLimit(parsed, "--time", 1, 3600000, options.timeMs) ||
        !readLimit(parsed, "--margin", 0, 1000, options.margin) ||
        !readLimit(parsed, "--positions", 1, 1000000, options.positions) ||
        !readLimit(parsed, "--jobs", 1, 64, options.jobs)) {
        return kBadArguments;
    }
    const std::string out = parsed.value("--out");
    book::OpeningBook known(options.rules, {});
    // With --resume but no file that opens, the build starts from nothing, so the same command
    // line serves for the first run and for later ones.
    if (parsed.has("--resume") && std::ifstream(out)) {
        if (!book::readBookFile(out, options.rules, known, error)) {
            return refuse("cannot resume: " + error);
        }
        std::fprintf(stderr, "resuming with %zu positions of %s\n", known.size(), out.c_str());
    }
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Each save writes the book so far to the same path. On failure the callback leaves its reason
    // in error, which is printed once buildBook has returned false.
    const bool built = buildBook(options, known, [&](const book::OpeningBook& sofar, int ply) {
        if (!book::writeBookFile(out, sofar, error)) {
            return false;
        }
        std::fprintf(stderr, "ply %d: %zu positions, %.0f s\n", ply, sofar.size(), seconds());
        return true;
    });
    if (!built) {
        std::fprintf(stderr, "checkers-bench: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    // The file is read back rather than counting what was in memory, so the totals describe what
    // is on disk and an unreadable result ends in failure.
    book::OpeningBook result;
    if (!book::readBookFile(out, options.rules, result, error)) {
        std::fprintf(stderr, "checkers-bench: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    std::size_t moves = 0;
    for (const book::BookEntry& entry : result.entries()) {
        moves += entry.moves.size();
    }
    std::printf("%s: %zu positions, %zu moves, %.1f s\n", out.c_str(), result.size(), moves,
                seconds());
    return EXIT_SUCCESS;
}
