#include "strong/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "board/random.h"
#include "strong/evaluation.h"
#include "strong/learned_evaluation.h"
#include "strong/time_manager.h"
#include "strong/transposition_table.h"

namespace strong {

namespace {

constexpr int kInfinity = kWin + 1;
constexpr int kPollInterval = 1024;
constexpr int kAspiration = 40;
constexpr int kEndingPieces = 8;
constexpr int kFutilityDepth = 3;
constexpr int kFutilityMargin = 50;

using Clock = std::chrono::steady_clock;

// Win and loss scores count plies from the root, but a table entry may be met at another ply, so
// it is stored as counted from its own node. A win of kWin - 9 found at ply 4 is stored as kWin -
// 5, and valueFromTable at ply 6 makes it kWin - 11. Other scores pass unchanged.
int valueToTable(int value, int ply) {
    if (value >= kWinThreshold) {
        return value + ply;
    }
    if (value <= -kWinThreshold) {
        return value - ply;
    }
    return value;
}

int valueFromTable(int value, int ply) {
    if (value >= kWinThreshold) {
        return value - ply;
    }
    if (value <= -kWinThreshold) {
        return value + ply;
    }
    return value;
}

bool sameMove(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.captured == b.captured;
}

void leaveOut(MoveList& moves, const std::vector<Move>& excluded) {
    if (excluded.empty()) {
        return;
    }
    const Move* kept = std::remove_if(moves.moves, moves.moves + moves.count, [&](const Move& m) {
        return std::any_of(excluded.begin(), excluded.end(),
                           [&](const Move& e) { return sameMove(m, e); });
    });
    moves.count = static_cast<int>(kept - moves.moves);
}

// How many plies less a late quiet move is searched to: more the later it
// comes and the deeper the search, less on the principal variation.
class Reductions {
  public:
    Reductions() {
        for (int depth = 0; depth < kSize; ++depth) {
            for (int k = 0; k < kSize; ++k) {
                const double r =
                    depth == 0 || k == 0 ? 0 : 0.5 + std::log(depth) * std::log(k + 1) / 1.8;
                plies_[depth][k] = static_cast<std::int8_t>(r);
            }
        }
    }
    int at(int depth, int k, bool pvNode) const {
        const int r = plies_[std::min(depth, kSize - 1)][std::min(k, kSize - 1)];
        return std::clamp(pvNode ? r - 1 : r, 1, depth - 2);
    }

  private:
    static constexpr int kSize = 64;
    std::int8_t plies_[kSize][kSize];
};

const Reductions kReductions;

int lateMoveReduction(int depth, int k, bool pvNode) {
    return kReductions.at(depth, k, pvNode);
}

}  // namespace

class Search::Worker {
  public:
    // Thread `index` of a search on `table`: 0 is the main thread, whose
    // iterations decide the move, the others help it fill the table.
    Worker(TranspositionTable& table, int index, std::atomic<std::uint64_t>& sharedNodes)
        : table_(table), index_(index), sharedNodes_(&sharedNodes) {}

    SearchResult run(const SearchRequest& request, const ProgressCallback& progress,
                     const std::atomic<bool>& ownStop, EndgameProbe* probe);
    // The move ordering's memory; the table is the Search's to clear.
    void clear() { std::memset(history_, 0, sizeof history_); }

  private:
    int alphaBeta(const Position& p, int depth, int alpha, int beta, int ply, bool pvNode);
    int rootSearch(int depth, int alpha, int beta);
    bool isDraw(const Position& p, int ply) const;
    // A draw's value for the side to move at `ply`: the root's side moves
    // at the even plies.
    int drawValue(int ply) const { return ply % 2 == 0 ? -contempt_ : contempt_; }
    bool drawnOrRepeated(const Position& p, int ply) const;
    void pollLimits();
    bool staticCut(const Position& p, int depth, int beta, int ply);
    int staticValue(const Position& p) const {
        return learned_ != nullptr ? learned_->evaluate(p) : evaluate(p, rules_);
    }
    // staticValue of the position at `ply`, remembered by its key: the
    // network costs more than a lookup, and the horizon's positions recur.
    int cachedValue(const Position& p, int ply);
    void orderMoves(MoveList& list, int ply, int ttFrom, int ttTo, int* scores) const;
    void setChild(const Position& from, const Position& to, const Move& m, int ply);
    bool skipsDepth(int depth) const;

    TranspositionTable& table_;
    const int index_;
    std::atomic<std::uint64_t>* sharedNodes_;  // every thread's nodes, added at each poll
    std::uint64_t published_ = 0;              // of nodes_, added to sharedNodes_
    MoveList lists_[kMaxPly + 1];
    int scores_[kMaxPly + 1][kMaxMoves];
    Move pv_[kMaxPly + 1][kMaxPly + 1];
    int pvLength_[kMaxPly + 1] = {};
    std::uint8_t killers_[kMaxPly + 1][2][2] = {};
    int history_[2][32][32] = {};
    struct CachedValue {
        std::uint32_t check = 0;  // the key's high half, 0 for none
        std::int32_t value = 0;
    };
    static constexpr std::size_t kCachedValues = 1 << 16;
    std::vector<CachedValue> values_ = std::vector<CachedValue>(kCachedValues);
    std::vector<DrawCounts> counts_;  // the game's, then the search path's
    std::size_t base_ = 0;            // the root's entry in counts_
    DrawCounts* path_ = nullptr;      // counts_ from the root on, by ply

    // The request being searched.
    Rules rules_ = Rules::Russian;
    Position root_;
    MoveList rootMoves_;
    int rootScores_[kMaxMoves] = {};
    bool rootExact_[kMaxMoves] = {};
    bool variety_ = false;
    bool proving_ = false;  // the request's: reduce less, cut nothing on its static value
    int margin_ = 0;
    int contempt_ = 0;  // the request's, for the root's side
    EndgameProbe* probe_ = nullptr;
    const LearnedEvaluation* learned_ = nullptr;
    int probePieces_ = -1;  // the probe's maxPieces, -1 without a probe
    const std::atomic<bool>* ownStop_ = nullptr;
    const std::atomic<bool>* requestStop_ = nullptr;
    Clock::time_point start_;
    double budget_ = 0;  // seconds, 0 for none
    std::uint64_t maxNodes_ = 0;
    std::uint64_t nodes_ = 0;
    std::uint64_t nextPoll_ = 0;
    bool aborted_ = false;
    bool stopAsked_ = false;
    bool unstable_ = false;  // the best move of this depth failed low: allow more time
    TimeManager time_;
};

inline bool Search::Worker::isDraw(const Position& p, int ply) const {
    const DrawCounts& c = path_[ply];
    // No count ends under ten plies, and no position repeats in under four.
    return (c.sinceIrreversible >= 4 || c.sinceMaterial >= 10) && drawnOrRepeated(p, ply);
}

bool Search::Worker::drawnOrRepeated(const Position& p, int ply) const {
    const DrawCounts& c = path_[ply];
    if (countedDraw(p, rules_, c) != board::DrawKind::None) {
        return true;
    }
    const int reach = std::min(c.sinceIrreversible, static_cast<int>(base_) + ply);
    for (int back = 4; back <= reach; back += 2) {
        if (path_[ply - back].key == c.key) {
            return true;
        }
    }
    return false;
}

void Search::Worker::pollLimits() {
    nextPoll_ = nodes_ + kPollInterval;
    sharedNodes_->fetch_add(nodes_ - published_, std::memory_order_relaxed);
    published_ = nodes_;
    if (ownStop_->load(std::memory_order_relaxed) ||
        (requestStop_ != nullptr && requestStop_->load(std::memory_order_relaxed))) {
        aborted_ = true;
        stopAsked_ = true;
        return;
    }
    if (maxNodes_ != 0 && sharedNodes_->load(std::memory_order_relaxed) >= maxNodes_) {
        aborted_ = true;
        return;
    }
    if (budget_ > 0) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        if (time_.stopWithinDepth(elapsed, unstable_)) {
            aborted_ = true;
        }
    }
}

int Search::Worker::cachedValue(const Position& p, int ply) {
    if (learned_ == nullptr || !learned_->hasNetwork()) {
        return staticValue(p);
    }
    const std::uint64_t key = path_[ply].key;
    CachedValue& cached = values_[key & (kCachedValues - 1)];
    const auto check = static_cast<std::uint32_t>(key >> 32) | 1u;
    if (cached.check != check) {
        cached.check = check;
        cached.value = staticValue(p);
    }
    return cached.value;
}

bool Search::Worker::staticCut(const Position& p, int depth, int beta, int ply) {
    // Far enough above beta near the horizon, with no capture for either
    // side in sight, the position is not searched: a quiet move rarely loses
    // that much. Not in endings, where a king's long moves change the value
    // more than the margin.
    Position passed = p;
    passed.toMove = 1 - p.toMove;
    if (capturers(passed, rules_) != 0) {
        return false;
    }
    return cachedValue(p, ply) - kFutilityMargin * depth >= beta;
}

inline void Search::Worker::setChild(const Position& from, const Position& to, const Move& m,
                                     int ply) {
    const DrawCounts& before = path_[ply];
    const bool manMoved = (from.kings & bit(m.from)) == 0;
    // Only a king can stand on the main road: most positions need no count.
    const bool road = to.kings != 0 && board::mainRoadCount(to, rules_);
    path_[ply + 1] = board::countsAfter(before, m.isCapture(), manMoved, m.crowns != 0, road,
                                        kZobrist.after(before.key, from, m));
}

bool Search::Worker::skipsDepth(int depth) const {
    // Each helper leaves out its own pattern of depths (helpers 1 and 2 every
    // other one, 3 and 4 two in four, ...), so that the threads are seldom all
    // on the same iteration and the table gets deeper entries early.
    if (index_ == 0 || depth <= 1) {
        return false;
    }
    const int run = 1 + (index_ - 1) / 2;
    return (depth + index_) / run % 2 != 0;
}

// Scores the moves in bands that keep their order: the table's move, then captures by pieces
// taken, killers, crownings and the rest by history. The list must not be empty, since its first
// move decides which kind it holds. The scores are only assigned here; the callers do the sorting.
void Search::Worker::orderMoves(MoveList& list, int ply, int ttFrom, int ttTo, int* scores) const {
    // A list holds captures only or plain moves only.
    if (list.moves[0].isCapture()) {
        for (int k = 0; k < list.count; ++k) {
            const Move& m = list.moves[k];
            scores[k] = (1 << 28) + 1000 * countBits(m.captured) + 100 * m.crowns;
        }
    } else {
        // The side follows from the parity of the ply, as the sides alternate from the root.
        const int side = ply % 2 == 0 ? root_.toMove : 1 - root_.toMove;
        const auto& history = history_[side];
        const auto& killers = killers_[ply];
        for (int k = 0; k < list.count; ++k) {
            const Move& m = list.moves[k];
            int score = history[m.from][m.to] + (m.crowns ? (1 << 26) : 0);
            if (m.from == killers[1][0] && m.to == killers[1][1]) {
                score = (1 << 27) + 1;
            }
            if (m.from == killers[0][0] && m.to == killers[0][1]) {
                score = (1 << 27) + 2;
            }
            scores[k] = score;
        }
    }
    if (ttFrom == 0xff) {
        return;
    }
    for (int k = 0; k < list.count; ++k) {
        // The table keeps just the two end squares, so captures that share them by different
        // routes all get the top score.
        if (list.moves[k].from == ttFrom && list.moves[k].to == ttTo) {
            scores[k] = 1 << 30;
        }
    }
}

int Search::Worker::alphaBeta(const Position& p, int depth, int alpha, int beta, int ply,
                              bool pvNode) {
    pvLength_[ply] = ply;
    if (++nodes_ >= nextPoll_) {
        pollLimits();
    }
    if (aborted_) {
        return 0;
    }
    if (isDraw(p, ply)) {
        return drawValue(ply);
    }
    if (ply >= kMaxPly - 1) {
        return staticValue(p);
    }
    alpha = std::max(alpha, -kWin + ply);
    beta = std::min(beta, kWin - ply - 1);
    if (alpha >= beta) {
        return alpha;
    }
    const Mask capturing = capturers(p, rules_);
    const bool captures = capturing != 0;
    if (!captures && depth <= 0) {
        return cachedValue(p, ply);
    }
    const int pieces = p.pieceCount();
    if (pieces <= probePieces_) {
        ProbeResult probed;
        if (probe_->probe(p, rules_, probed)) {
            const int distance = probed.plies >= 0 ? probed.plies : 200;
            switch (probed.outcome) {
                case ProbeResult::Outcome::Draw:
                    return drawValue(ply);
                case ProbeResult::Outcome::Win:
                    return kWinThreshold - 1 - ply - distance;
                case ProbeResult::Outcome::Loss:
                    return -(kWinThreshold - 1 - ply - distance);
            }
        }
    }
    const std::uint64_t key = path_[ply].key;
    int ttFrom = 0xff;
    int ttTo = 0xff;
    // The nodes next to the horizon are many and cheap to search again: the
    // table is kept for the others, except in endings, where positions
    // repeat by many paths.
    const int tableFloor = pieces <= kEndingPieces ? 0 : 1;
    const bool useTable = depth > tableFloor;
    TableEntry found;
    const TableEntry* entry = useTable && table_.find(key, found) ? &found : nullptr;
    if (entry != nullptr) {
        ttFrom = entry->moveFrom;
        ttTo = entry->moveTo;
        if (!pvNode && entry->depth >= depth) {
            const int value = valueFromTable(entry->value, ply);
            if (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && value >= beta) ||
                (entry->bound == Bound::Upper && value <= alpha)) {
                return value;
            }
        }
    }
    if (!proving_ && !pvNode && !captures && depth <= kFutilityDepth && pieces > kEndingPieces &&
        std::abs(beta) < kWinThreshold && staticCut(p, depth, beta, ply)) {
        return beta;
    }
    MoveList& list = lists_[ply];
    if (captures) {
        generateCaptures(p, rules_, capturing, list);
    } else {
        generateMoves(p, rules_, list, false);
    }
    if (list.count == 0) {
        return -kWin + ply;
    }
    if (list.count == 1 && depth > 0) {
        ++depth;  // a single reply costs nothing to look at further
    }
    int* scores = scores_[ply];
    if (list.count > 1) {
        orderMoves(list, ply, ttFrom, ttTo, scores);
    } else {
        scores[0] = 0;
    }
    if (depth - 1 > tableFloor) {
        // The children look in the table: ask the memory for all their
        // entries now, long before the later ones are searched.
        for (int k = 0; k < list.count; ++k) {
            table_.prefetch(kZobrist.after(key, p, list.moves[k]));
        }
    }
    const int originalAlpha = alpha;
    int best = -kInfinity;
    int bestFrom = 0xff;
    int bestTo = 0xff;
    for (int k = 0; k < list.count; ++k) {
        // Selection sort in place: the best remaining move first, most nodes
        // cut on the first.
        int pick = k;
        int pickScore = scores[k];
        for (int j = k + 1; j < list.count; ++j) {
            // Without a branch: which score is higher is not to be guessed.
            const bool higher = scores[j] > pickScore;
            pick = higher ? j : pick;
            pickScore = higher ? scores[j] : pickScore;
        }
        if (pick != k) {
            std::swap(scores[k], scores[pick]);
            std::swap(list.moves[k], list.moves[pick]);
        }
        const Move& m = list.moves[k];
        const int moveScore = scores[k];
        const Position child = afterMove(p, m);
        setChild(p, child, m, ply);
        const int newDepth = depth - 1;
        int score;
        if (k == 0) {
            score = -alphaBeta(child, newDepth, -beta, -alpha, ply + 1, pvNode);
        } else {
            int reduction = 0;
            if (proving_) {
                if (depth >= 3 && !captures && k >= 3 && moveScore < (1 << 26)) {
                    reduction = 1 + (k >= 8 && depth >= 6 ? 1 : 0);
                }
            } else if (depth >= 3 && !captures && k >= (pvNode ? 3 : 2) && moveScore < (1 << 26)) {
                reduction = lateMoveReduction(depth, k, pvNode);
            }
            score = -alphaBeta(child, newDepth - reduction, -alpha - 1, -alpha, ply + 1, false);
            if (score > alpha && reduction > 0) {
                score = -alphaBeta(child, newDepth, -alpha - 1, -alpha, ply + 1, false);
            }
            if (score > alpha && score < beta && pvNode) {
                score = -alphaBeta(child, newDepth, -beta, -alpha, ply + 1, true);
            }
        }
        if (aborted_) {
            return 0;
        }
        if (score > best) {
            best = score;
            bestFrom = m.from;
            bestTo = m.to;
            if (score > alpha) {
                alpha = score;
                // Only a principal-variation node's line can reach the root's:
                // a cut anywhere else leaves its parent at or below alpha.
                if (pvNode) {
                    pv_[ply][ply] = m;
                    for (int j = ply + 1; j < pvLength_[ply + 1]; ++j) {
                        pv_[ply][j] = pv_[ply + 1][j];
                    }
                    pvLength_[ply] = std::max(pvLength_[ply + 1], ply + 1);
                }
                if (alpha >= beta) {
                    if (!m.isCapture()) {
                        const int side = p.toMove;
                        history_[side][m.from][m.to] += depth * depth;
                        if (killers_[ply][0][0] != m.from || killers_[ply][0][1] != m.to) {
                            killers_[ply][1][0] = killers_[ply][0][0];
                            killers_[ply][1][1] = killers_[ply][0][1];
                            killers_[ply][0][0] = m.from;
                            killers_[ply][0][1] = m.to;
                        }
                    }
                    break;
                }
            }
        }
    }
    const Bound bound = best >= beta           ? Bound::Lower
                        : best > originalAlpha ? Bound::Exact
                                               : Bound::Upper;
    if (useTable) {
        table_.store(key, valueToTable(best, ply), depth, bound, bestFrom, bestTo);
    }
    return best;
}

// Searches every root move to one depth and keeps the best at the front of rootMoves_, where run
// reads it and the next depth begins.
int Search::Worker::rootSearch(int depth, int alpha, int beta) {
    pvLength_[0] = 0;
    int best = -kInfinity;
    const int originalAlpha = alpha;
    // Cleared first, since a cutoff or an abort leaves later moves without a score from this pass.
    for (int k = 0; k < rootMoves_.count; ++k) {
        rootExact_[k] = false;
    }
    for (int k = 0; k < rootMoves_.count; ++k) {
        // A copy, because the rotation below shifts the list while the move is still needed.
        const Move m = rootMoves_.moves[k];
        const Position child = afterMove(root_, m);
        setChild(root_, child, m, 0);
        int score;
        int floor = alpha;
        if (k == 0) {
            score = -alphaBeta(child, depth - 1, -beta, -alpha, 1, true);
        } else {
            // With variety the bar is lowered by the margin, so near-best moves get exact scores
            // too. With alpha 50 and margin 10, a move worth 45 is searched again and marked
            // exact, yet does not replace the best.
            floor = variety_ ? std::max(alpha - margin_, -kInfinity + 1) : alpha;
            score = -alphaBeta(child, depth - 1, -floor - 1, -floor, 1, false);
            if (score > floor && score < beta) {
                score = -alphaBeta(child, depth - 1, -beta, -floor, 1, true);
            }
        }
        if (aborted_) {
            break;
        }
        rootScores_[k] = score;
        rootExact_[k] = score > floor && score < beta;
        // The move that led the last depth has dropped out of the window. pollLimits grants more
        // time until some move raises alpha.
        if (k == 0 && score <= originalAlpha) {
            unstable_ = true;
        }
        if (score > best) {
            best = score;
            if (k > 0) {
                // Brings move k to the front and keeps the order of the others. The three arrays
                // are rotated alike so that their indexes still agree.
                std::rotate(rootMoves_.moves, rootMoves_.moves + k, rootMoves_.moves + k + 1);
                std::rotate(rootScores_, rootScores_ + k, rootScores_ + k + 1);
                std::rotate(rootExact_, rootExact_ + k, rootExact_ + k + 1);
            }
            pv_[0][0] = m;
            for (int j = 1; j < pvLength_[1]; ++j) {
                pv_[0][j] = pv_[1][j];
            }
            pvLength_[0] = std::max(pvLength_[1], 1);
            if (score > alpha) {
                alpha = score;
                unstable_ = false;
            }
            if (alpha >= beta) {
                break;
            }
        }
    }
    return best;
}

SearchResult Search::Worker::run(const SearchRequest& request, const ProgressCallback& progress,
                                 const std::atomic<bool>& ownStop, EndgameProbe* probe) {
    start_ = Clock::now();
    SearchResult result;
    if (request.rules != rules_) {
        // What the history holds is true under one rule set only.
        clear();
    }
    rules_ = request.rules;
    learned_ = request.learned != nullptr && request.learned->rules() == rules_ ? request.learned
                                                                                : nullptr;
    // Cheap beside a search, and no value of another evaluation is kept.
    std::fill(values_.begin(), values_.end(), CachedValue{});
    root_ = request.position;
    probe_ = probe;
    probePieces_ = probe != nullptr ? probe->maxPieces() : -1;
    ownStop_ = &ownStop;
    requestStop_ = request.stop;
    budget_ = request.timeMs > 0 ? request.timeMs / 1000.0 : 0;
    maxNodes_ = request.maxNodes;
    if (index_ > 0) {
        // A helper has no clock: the main thread ends it. The node limit is
        // every thread's, so that the count stays within it while the main
        // thread waits for the processor.
        budget_ = 0;
    }
    nodes_ = 0;
    published_ = 0;
    nextPoll_ = 0;
    aborted_ = false;
    stopAsked_ = false;
    unstable_ = false;
    for (auto& side : history_) {
        for (auto& from : side) {
            for (int& h : from) {
                h /= 8;
            }
        }
    }
    std::memset(killers_, 0xff, sizeof killers_);

    // The draw counts along the game, then room for the search path.
    counts_.assign(request.history.size() + 1 + kMaxPly + 2, DrawCounts{});
    base_ = request.history.size();
    path_ = counts_.data() + base_;
    {
        DrawCounts c;
        for (std::size_t k = 0; k <= base_; ++k) {
            const Position& p = k < base_ ? request.history[k] : root_;
            const std::uint64_t key = kZobrist.of(p);
            c = k == 0 ? board::startCounts(p, rules_, key)
                       : board::countsAfter(c, request.history[k - 1], p, rules_, key);
            counts_[k] = c;
        }
    }

    generateMoves(root_, rules_, rootMoves_);
    leaveOut(rootMoves_, request.excludedRootMoves);
    if (rootMoves_.count == 0) {
        result.value = -kWin;
        result.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        return result;
    }
    result.hasMove = true;
    result.move = rootMoves_.moves[0];
    time_.start(budget_, rootMoves_.count);
    const int gamePly = static_cast<int>(request.history.size());
    proving_ = request.proving;
    variety_ = index_ == 0 && gamePly < request.varietyPlies && request.varietyMargin > 0 &&
               rootMoves_.count > 1;
    margin_ = request.varietyMargin;
    // The table keeps the draws' values as they were found: a position's side
    // to move fixes its ply's parity, so they agree within a search and over
    // the searches of one side. A later search for the other side or with
    // another contempt reads a stored draw off by at most twice the contempt
    // until deeper entries replace it, as the table already holds values
    // that depend on the path by which a repetition was reached.
    contempt_ = std::clamp(request.contempt, -kMaxContempt, kMaxContempt);
    std::uint64_t rng = request.seed * 0x2545f4914f6cdd1dull + 0x632be59bd9b4e019ull;

    // Captures first, the table's move ahead of them.
    {
        int scores[kMaxMoves];
        orderMoves(rootMoves_, 0, 0xff, 0xff, scores);
        TableEntry entry;
        if (table_.find(path_[0].key, entry)) {
            for (int k = 0; k < rootMoves_.count; ++k) {
                if (rootMoves_.moves[k].from == entry.moveFrom &&
                    rootMoves_.moves[k].to == entry.moveTo) {
                    scores[k] = 1 << 30;
                }
            }
        }
        for (int k = 1; k < rootMoves_.count; ++k) {
            for (int j = k; j > 0 && scores[j] > scores[j - 1]; --j) {
                std::swap(scores[j], scores[j - 1]);
                std::swap(rootMoves_.moves[j], rootMoves_.moves[j - 1]);
            }
        }
    }

    const int maxDepth = std::clamp(request.maxDepth, 1, kMaxPly - 8);
    int value = 0;
    std::vector<Move> candidates;
    candidates.reserve(kMaxMoves);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        if (skipsDepth(depth)) {
            continue;
        }
        int alpha = -kInfinity;
        int beta = kInfinity;
        if (depth >= 4 && std::abs(value) < kWinThreshold) {
            alpha = value - kAspiration;
            beta = value + kAspiration;
        }
        int score;
        for (;;) {
            score = rootSearch(depth, alpha, beta);
            if (aborted_) {
                break;
            }
            if (score <= alpha && alpha > -kInfinity) {
                alpha = -kInfinity;
            } else if (score >= beta && beta < kInfinity) {
                beta = kInfinity;
            } else {
                break;
            }
        }
        if (aborted_) {
            // A better move found in full before the stop is kept.
            if (pvLength_[0] > 0 && rootExact_[0] && rootScores_[0] > value && depth > 1) {
                result.move = rootMoves_.moves[0];
                result.value = rootScores_[0];
            }
            break;
        }
        value = score;
        result.move = rootMoves_.moves[0];
        result.value = score;
        result.depth = depth;
        result.pv.assign(pv_[0], pv_[0] + pvLength_[0]);
        if (variety_) {
            candidates.clear();
            for (int k = 0; k < rootMoves_.count; ++k) {
                if (rootExact_[k] && rootScores_[k] >= score - margin_) {
                    candidates.push_back(rootMoves_.moves[k]);
                }
            }
        }
        if (progress) {
            SearchProgress report;
            report.depth = depth;
            report.value = score;
            report.best = result.move;
            report.nodes = sharedNodes_->load(std::memory_order_relaxed) + (nodes_ - published_);
            report.pv = result.pv;
            progress(report);
        }
        time_.completed(result.move, score);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        if (std::abs(score) >= kWinThreshold && depth > 2 * (kWin - std::abs(score)) + 4) {
            break;  // the win or loss is seen to its end
        }
        if (time_.stopAfterDepth(elapsed)) {
            break;
        }
    }
    if (variety_ && candidates.size() > 1) {
        const Move chosen = candidates[board::splitMix64(rng) % candidates.size()];
        if (chosen.from != result.move.from || chosen.to != result.move.to ||
            chosen.captured != result.move.captured) {
            result.move = chosen;
            result.pv.assign(1, chosen);
        }
    }
    result.nodes = nodes_;
    result.stopped = stopAsked_;
    result.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return result;
}

// The helper threads of a search, kept between searches: each waits for the
// next search, runs its worker on the main thread's request until the main
// thread ends, and goes back to waiting.
class Search::Helpers {
  public:
    Helpers(TranspositionTable& table, std::atomic<std::uint64_t>& sharedNodes)
        : table_(table), sharedNodes_(sharedNodes) {}
    ~Helpers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    // Sets `count` helpers searching `request`, which must outlive finish().
    void start(const SearchRequest& request, EndgameProbe* probe, int count) {
        while (static_cast<int>(threads_.size()) < count) {
            const int index = static_cast<int>(threads_.size());
            workers_.push_back(std::make_unique<Worker>(table_, index + 1, sharedNodes_));
            nodes_.push_back(0);
            threads_.emplace_back([this, index] { serve(index); });
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            request_ = &request;
            probe_ = probe;
            active_ = count;
            running_ = count;
            ++generation_;
        }
        wake_.notify_all();
    }

    // Ends the helpers' search and waits for them; the nodes they searched.
    std::uint64_t finish() {
        stop_.store(true, std::memory_order_relaxed);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0; });
        stop_.store(false, std::memory_order_relaxed);
        std::uint64_t nodes = 0;
        for (int k = 0; k < active_; ++k) {
            nodes += nodes_[static_cast<std::size_t>(k)];
        }
        return nodes;
    }

    // Only between searches.
    void clear() {
        for (auto& worker : workers_) {
            worker->clear();
        }
    }

  private:
    void serve(int index) {
        std::uint64_t served = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || (generation_ != served && index < active_); });
            if (quit_) {
                return;
            }
            served = generation_;
            const SearchRequest& request = *request_;
            EndgameProbe* probe = probe_;
            lock.unlock();
            const SearchResult result =
                workers_[static_cast<std::size_t>(index)]->run(request, {}, stop_, probe);
            lock.lock();
            nodes_[static_cast<std::size_t>(index)] = result.nodes;
            if (--running_ == 0) {
                done_.notify_all();
            }
        }
    }

    TranspositionTable& table_;
    std::atomic<std::uint64_t>& sharedNodes_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<std::uint64_t> nodes_;  // each helper's, of the last search
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const SearchRequest* request_ = nullptr;
    EndgameProbe* probe_ = nullptr;
    std::uint64_t generation_ = 0;
    int active_ = 0;
    int running_ = 0;
    bool quit_ = false;
};

Search::Search(std::size_t tableMegabytes)
    : table_(std::make_unique<TranspositionTable>(tableMegabytes)),
      worker_(std::make_unique<Worker>(*table_, 0, sharedNodes_)) {}

Search::~Search() = default;

SearchResult Search::run(const SearchRequest& request, const ProgressCallback& progress) {
    SearchResult fromBook;
    if (bookReply(request, fromBook)) {
        stopAsked_.store(false, std::memory_order_relaxed);
        return fromBook;
    }
    if (request.rules != tableRules_) {
        // What the table holds is true under one rule set only.
        table_->clear();
        tableRules_ = request.rules;
    }
    table_->newSearch();
    sharedNodes_.store(0, std::memory_order_relaxed);
    const int helpers = std::clamp(request.threads, 1, kMaxThreads) - 1;
    if (helpers > 0) {
        if (helpers_ == nullptr) {
            helpers_ = std::make_unique<Helpers>(*table_, sharedNodes_);
        }
        helpers_->start(request, probe_, helpers);
    }
    SearchResult result = worker_->run(request, progress, stopAsked_, probe_);
    if (helpers > 0) {
        result.nodes += helpers_->finish();
    }
    stopAsked_.store(false, std::memory_order_relaxed);
    return result;
}

void Search::clear() {
    table_->clear();
    worker_->clear();
    if (helpers_ != nullptr) {
        helpers_->clear();
    }
}

}  // namespace strong
