// The strong search: iterative deepening, principal-variation alpha-beta
// with a transposition table, captures searched out to quiet positions, the
// rules' draws and the distance to a win in the value.
//
// Use: build one Search (it allocates its table once), then call run() with a
// request; run() returns when the budget is spent, the depth or node limit is
// reached, or a stop is asked (stop() from any thread, or the request's own
// flag). The progress callback is called on the calling thread after every
// completed depth. One Search runs one search at a time; searches on several
// threads at once each need their own Search. A request for more than one
// thread searches on helper threads too, which the Search keeps between
// searches and which share its table (see run()).
#ifndef CHECKERS_ENGINE_STRONG_SEARCH_H
#define CHECKERS_ENGINE_STRONG_SEARCH_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "strong/board_names.h"
#include "strong/endgame_probe.h"

namespace book {
class OpeningBook;
}

namespace strong {

class LearnedEvaluation;
class TranspositionTable;

// Values: hundredths of a man; a win in n plies is kWin - n.
constexpr int kWin = 30000;
constexpr int kWinThreshold = kWin - 1000;
constexpr int kMaxPly = 128;
constexpr int kMaxThreads = 64;
// Ten men either way: a draw's value stays far from the wins' values.
constexpr int kMaxContempt = 1000;

struct SearchRequest {
    Position position;
    Rules rules = Rules::Russian;
    // The positions of the game before `position`, oldest first, for the
    // repetitions and the move counts of the draw rules.
    std::vector<Position> history;
    // 0 for no limit of that kind; at least one should be set.
    int timeMs = 1000;  // the budget; the search never runs past 1.5 times it
    int maxDepth = kMaxPly - 8;
    std::uint64_t maxNodes = 0;
    // Root moves within this many hundredths of the best are chosen among at
    // random while fewer than varietyPlies plies have been played.
    int varietyMargin = 4;
    int varietyPlies = 8;
    std::uint64_t seed = 0;
    // Polled with the search's own stop flag; may be null.
    const std::atomic<bool>* stop = nullptr;
    // The pattern weights to evaluate with, of the request's rules; null for
    // the hand-written evaluation.
    const LearnedEvaluation* learned = nullptr;
    // Root moves left out, for the second and third best lines; a position
    // whose every move is left out is answered as one without a move.
    std::vector<Move> excludedRootMoves;
    // Threads searching (1 to kMaxThreads): the calling one, whose iterations
    // decide the move, and helpers that search the same root on the shared
    // table and end with it.
    int threads = 1;
    // A search that proves a line rather than plays a move (the problems'
    // shots): late quiet moves are reduced by a ply or two only and no
    // position is cut on its static value, so that a sacrifice whose gain
    // comes several plies on is not passed over at a fixed depth.
    bool proving = false;
    // The opening book of the request's rules, or null: a position in it is
    // answered at once by a book move (among those within varietyMargin of
    // the best, chosen by the seed).
    const book::OpeningBook* book = nullptr;
    // Hundredths of a man a draw found by the search (the draw rules, an
    // endgame database's draw) is worth less than nothing to the side to
    // move at the root, and more to its opponent: a level that should play
    // for a win against weaker players shuns equal draws. 0: a draw is 0;
    // at most kMaxContempt either way.
    int contempt = 0;
};

struct SearchProgress {
    int depth = 0;
    int value = 0;
    Move best;
    std::uint64_t nodes = 0;
    std::vector<Move> pv;  // the principal variation of that depth
};

struct SearchResult {
    bool hasMove = false;  // false when the side to move has no legal move
    Move move;
    int value = 0;            // for the side to move
    int depth = 0;            // the last depth completed
    std::uint64_t nodes = 0;  // of every thread
    double seconds = 0;
    bool stopped = false;  // a stop was asked before the search ended by itself
    std::vector<Move> pv;
    bool fromBook = false;  // the move is the book's, played without a search
};

// The book's answer to a request, when its position is in the book.
bool bookReply(const SearchRequest& request, SearchResult& out);

class Search {
  public:
    explicit Search(std::size_t tableMegabytes = 64);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    using ProgressCallback = std::function<void(const SearchProgress&)>;
    SearchResult run(const SearchRequest& request, const ProgressCallback& progress = {});

    // Asks the search to return soon (within a few thousand nodes) with the
    // best move found so far and `stopped` set. Safe from any thread; a stop
    // asked before run() begins ends that run at once. The flag is cleared
    // when run() returns.
    void stop() { stopAsked_.store(true, std::memory_order_relaxed); }
    // Forgets what earlier searches learnt (a new game).
    void clear();
    void setProbe(EndgameProbe* probe) { probe_ = probe; }

  private:
    class Worker;
    class Helpers;
    std::unique_ptr<TranspositionTable> table_;
    std::atomic<std::uint64_t> sharedNodes_{0};
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<Helpers> helpers_;  // started by the first request for them
    Rules tableRules_ = Rules::Russian;
    std::atomic<bool> stopAsked_{false};
    EndgameProbe* probe_ = nullptr;
};

}  // namespace strong

#endif
