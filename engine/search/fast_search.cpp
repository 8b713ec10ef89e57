#include "search/fast_search.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "core/reply_view.h"

namespace {

using Position = FastSearch::Position;
using Table = TranspositionTable;
using search_position::hasTwoSquares;
using search_position::lowestBit;
using search_position::opponentSteps;

// Wider than any value a search can produce: values stay within ten points
// per ply of loss penalty plus the pieces on the board.
constexpr int kInfinity = 1 << 20;
constexpr int kNoMove = Table::kNoMove;
constexpr int kLossPerPly = draughts::kLossPerPly;

bool isMover(int code) {
    return code == Checkers::KING2 || code == Checkers::MAN2;
}

bool isOpponent(int code) {
    return code == Checkers::MAN1 || code == Checkers::KING1;
}

// Installs a visitor for one scope and puts the previous one back.
class VisitorScope {
  public:
    VisitorScope(Checkers& engine, MoveVisitor* visitor)
        : engine_(engine), previous_(engine.visitor) {
        engine_.visitor = visitor;
    }
    ~VisitorScope() { engine_.visitor = previous_; }
    VisitorScope(const VisitorScope&) = delete;
    VisitorScope& operator=(const VisitorScope&) = delete;

  private:
    Checkers& engine_;
    MoveVisitor* previous_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The visitors that receive the generators' continuation calls.

// The root: each move, in the generators' order, gets a value exact whenever
// it reaches the best so far, and is folded in exactly as the exhaustive
// search folds it.
class FastSearch::RootMoves : public MoveVisitor {
  public:
    RootMoves(FastSearch& search, int startValue)
        : search_(search), startValue_(startValue), best_(startValue) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        // The generators lower resMax by one per jump before this call.
        const int captured = best_ - resMax;
        Position after;
        search_position::turnedFrom(engine.board, capture, after);
        int value;
        {
            // The search below places its own positions on the board.
            SavedSquares saved(engine.board);
            value = moveValue(after, captured, engine.maxDepth - 1);
        }
        engine.depth = 1;
        {
            JumpedPiecesLifted lifted(engine.board, capture);
            search_.foldRootMove(resMax, value - captured);
        }
        best_ = resMax + captured;
    }

  private:
    // The move's value when it is at least best_, otherwise some value below
    // best_. A first search places it below, at or above best_, which settles
    // most moves; one that beats best_ is then searched exactly.
    int moveValue(const Position& after, int captured, int depthLeft) {
        int low = -kInfinity;
        // Next to the horizon an exact reply costs no more than a bounded one.
        if (best_ > startValue_ && depthLeft > 1) {
            low = captured -
                  search_.search(after, depthLeft, captured - best_ - 1, captured - best_ + 1);
            if (low <= best_) {
                return low;
            }
        }
        // The move is worth at least low, so its reply at most captured - low.
        return captured - search_.search(after, depthLeft, -kInfinity, captured - low + 1);
    }

    FastSearch& search_;
    const int startValue_;
    int best_;
};

// Below the root: records each move's board and the pieces it captured;
// identical positions are kept once.
class FastSearch::Collector : public MoveVisitor {
  public:
    Collector(Move* first, std::size_t capacity) : first_(first), capacity_(capacity) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        if (count_ == capacity_) {
            overflowed_ = true;
            return;
        }
        Move& move = first_[count_];
        search_position::copyFrom(engine.board, move.after);
        // The node's resMax stays 0 while collecting, so it stands at minus
        // the pieces jumped.
        move.captured = static_cast<std::uint8_t>(-resMax);
        move.capture = capture;
        if (capture && isDuplicate(move)) {
            return;
        }
        move.generated = static_cast<std::uint16_t>(count_);
        ++count_;
    }

    int count() const { return static_cast<int>(count_); }
    bool overflowed() const { return overflowed_; }

  private:
    bool isDuplicate(const Move& move) const {
        for (std::size_t k = 0; k < count_; ++k) {
            if (std::memcmp(first_[k].after, move.after, sizeof move.after) == 0) {
                return true;
            }
        }
        return false;
    }

    Move* first_;
    std::size_t capacity_;
    std::size_t count_ = 0;
    bool overflowed_ = false;
};

// A node with no room left to collect its moves: each one is searched as the
// generator hands it over, and the rest are let pass once one has proven the
// node at least beta.
class FastSearch::InPlace : public MoveVisitor {
  public:
    InPlace(FastSearch& search, int depthLeft, int alpha, int beta)
        : search_(search),
          depthLeft_(depthLeft),
          alpha_(alpha),
          beta_(beta),
          best_(-kLossPerPly * depthLeft) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        hasMoves_ = true;
        if (best_ >= beta_) {
            return;
        }
        const int captured = -resMax;
        Position after;
        search_position::turnedFrom(engine.board, capture, after);
        const int floor = std::max(alpha_, best_);
        int value;
        {
            SavedSquares saved(engine.board);
            value = captured -
                    search_.search(after, depthLeft_ - 1, captured - beta_, captured - floor);
        }
        best_ = std::max(best_, value);
    }

    int best() const { return best_; }
    bool hasMoves() const { return hasMoves_; }

  private:
    FastSearch& search_;
    int depthLeft_;
    int alpha_;
    int beta_;
    int best_;
    bool hasMoves_ = false;
};

// Two plies before the horizon: each move's reply is valued as the generator
// hands the move over, and the rest are let pass once one proves the node at
// least beta. A plain move is worth at most 0 while the opponent can still
// make a plain move after it, since its reply is then worth at least 0; such
// moves need no reply once 0 cannot raise the node.
class FastSearch::BeforeHorizon : public MoveVisitor {
  public:
    BeforeHorizon(FastSearch& search, const Position& node, int alpha, int beta)
        : search_(search), node_(node), alpha_(alpha), beta_(beta), best_(-2 * kLossPerPly) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        hasMoves_ = true;
        if (best_ >= beta_) {
            return;
        }
        const int captured = -resMax;
        const int floor = std::max(alpha_, best_);
        if (!capture && floor >= 0 && leavesOpponentAStep(engine)) {
            best_ = std::max(best_, 0);
            return;
        }
        int value;
        {
            ReplyView reply(engine.board, capture);
            value = captured - search_.horizonValue(captured - floor);
        }
        best_ = std::max(best_, value);
    }

    int best() const { return best_; }
    bool hasMoves() const { return hasMoves_; }

  private:
    // After a plain move the opponent keeps a step unless the move filled the
    // only square it could step to.
    bool leavesOpponentAStep(const Checkers& engine) {
        if (!stepsKnown_) {
            steps_ = opponentSteps(node_);
            stepsKnown_ = true;
        }
        if (steps_ == 0) {
            return false;
        }
        return hasTwoSquares(steps_) ||
               engine.board[draughts::indexOfSquare(lowestBit(steps_))] == Checkers::FREE;
    }

    FastSearch& search_;
    const Position& node_;
    int alpha_;
    int beta_;
    int best_;
    std::uint32_t steps_ = 0;
    bool stepsKnown_ = false;
    bool hasMoves_ = false;
};

// ---------------------------------------------------------------------------

FastSearch::FastSearch(std::size_t tableEntries, std::size_t moveCapacity)
    : table_(tableEntries), moveCapacity_(moveCapacity) {}

void FastSearch::play(Checkers& engine) {
    // A horizon at the root folds nothing, and an installed visitor takes the
    // root's moves for itself: both are what the exhaustive search does cheaply.
    if (engine.visitor != nullptr || engine.maxDepth < 2) {
        engine.go2Exhaustive();
        return;
    }
    engine_ = &engine;
    prepareTable(engine);
    if (moves_.size() != moveCapacity_) {
        moves_.resize(moveCapacity_);
    }
    movesUsed_ = 0;
    std::memset(history_, 0, sizeof history_);

    engine.depth = 0;
    draughts::copyPlayable(engine.board, engine.bestBoard);
    ++engine.nodes;
    int resMax = (engine.depth - engine.maxDepth) * kLossPerPly;
    engine.depth = 1;
    {
        RootMoves root(*this, resMax);
        VisitorScope scope(engine, &root);
        engine.generateMoves2(resMax);
    }
    engine.depth = 0;
    engine.rootValue = resMax;
    draughts::copyPlayable(engine.bestBoard, engine.board);
    engine_ = nullptr;
}

// The value of a node with depthLeft plies to generate, from the point of view
// of its side to move, fail-soft: exact when it lies strictly between alpha
// and beta, an upper bound when at most alpha, a lower bound when at least
// beta.
int FastSearch::search(const Position& position, int depthLeft, int alpha, int beta) {
    if (depthLeft <= 1) {
        return horizonNode(position, beta);
    }
    return search(position, keyOf(position), depthLeft, alpha, beta);
}

int FastSearch::search(const Position& position, std::uint64_t key, int depthLeft, int alpha,
                       int beta) {
    ++engine_->nodes;
    int tableMove = kNoMove;
    if (const Table::Entry* entry = table_.lookup(key, depthLeft, tableMove)) {
        const int value = entry->value;
        if (entry->bound == Table::kExact || (entry->bound == Table::kLower && value >= beta) ||
            (entry->bound == Table::kUpper && value <= alpha)) {
            return value;
        }
    }
    if (depthLeft == 2) {
        return searchBeforeHorizon(position, key, alpha, beta);
    }
    return searchCollected(position, key, depthLeft, alpha, beta, tableMove);
}

int FastSearch::searchCollected(const Position& position, std::uint64_t key, int depthLeft,
                                int alpha, int beta, int tableMove) {
    Move* first = moves_.data() + movesUsed_;
    Collector collector(first, moveCapacity_ - movesUsed_);
    place(position);
    {
        VisitorScope scope(*engine_, &collector);
        int resMax = 0;
        engine_->generateMoves2(resMax);
    }
    if (collector.overflowed()) {
        return searchInPlace(position, key, depthLeft, alpha, beta);
    }
    const int count = collector.count();
    movesUsed_ += count;
    // The table's move is tried before the others are even ranked: it often
    // settles the node alone.
    int next = 0;
    if (tableMove != kNoMove) {
        for (int k = 0; k < count; ++k) {
            if (first[k].generated == tableMove) {
                std::swap(first[0], first[k]);
                next = 1;
                break;
            }
        }
    }

    int best = -kLossPerPly * depthLeft;
    int bestMove = kNoMove;
    for (int k = 0; k < count; ++k) {
        if (k == next) {
            markSquares(position, first + k, count - k);
            order(first + k, count - k);
        }
        const Move& move = first[k];
        Position after;
        const std::uint64_t afterKey = replyPosition(move, after);
        const int floor = std::max(alpha, best);
        const int captured = move.captured;
        int value;
        if (k == 0 || floor + 1 >= beta) {
            value = captured -
                    search(after, afterKey, depthLeft - 1, captured - beta, captured - floor);
        } else {
            // Later moves are first only tested against the best so far.
            value = captured -
                    search(after, afterKey, depthLeft - 1, captured - floor - 1, captured - floor);
            if (value > floor && value < beta) {
                value = captured -
                        search(after, afterKey, depthLeft - 1, captured - beta, captured - floor);
            }
        }
        if (value > best) {
            best = value;
            bestMove = move.generated;
            if (best >= beta) {
                if (k < next) {
                    markSquares(position, first + k, 1);
                }
                history_[move.from][move.to] += depthLeft * depthLeft;
                break;
            }
        }
    }
    movesUsed_ -= count;
    table_.store(key, depthLeft, best,
                 count == 0 ? Table::kExact : Table::boundOf(best, alpha, beta), bestMove);
    return best;
}

int FastSearch::searchInPlace(const Position& position, std::uint64_t key, int depthLeft, int alpha,
                              int beta) {
    InPlace node(*this, depthLeft, alpha, beta);
    place(position);
    {
        VisitorScope scope(*engine_, &node);
        int resMax = 0;
        engine_->generateMoves2(resMax);
    }
    const int best = node.best();
    table_.store(key, depthLeft, best,
                 node.hasMoves() ? Table::boundOf(best, alpha, beta) : Table::kExact, kNoMove);
    return best;
}

int FastSearch::searchBeforeHorizon(const Position& position, std::uint64_t key, int alpha,
                                    int beta) {
    place(position);
    const bool mustCapture = engine_->checkCapture2();
    // When 0 is no gain, a node without a capture is done if the opponent has
    // two squares to step to: no plain move takes both.
    if (!mustCapture && alpha >= 0 && hasTwoSquares(opponentSteps(position))) {
        table_.store(key, 2, 0, Table::kUpper, kNoMove);
        return 0;
    }
    BeforeHorizon node(*this, position, alpha, beta);
    {
        VisitorScope scope(*engine_, &node);
        int resMax = 0;
        engine_->generateMoves2(resMax, mustCapture);
    }
    const int best = node.best();
    table_.store(key, 2, best, node.hasMoves() ? Table::boundOf(best, alpha, beta) : Table::kExact,
                 kNoMove);
    return best;
}

int FastSearch::horizonNode(const Position& position, int beta) {
    place(position);
    return horizonValue(beta);
}

// One ply before the horizon a move is worth just the pieces it captures: a
// side without a capture is worth 0 if it can move at all, and a capture is
// worth at least 1, so its routes are walked only when that is not enough.
int FastSearch::horizonValue(int beta) {
    if (!engine_->checkCapture2()) {
        ++engine_->nodes;
        return engine_->checkMove2() ? 0 : -10;
    }
    if (beta <= 1) {
        ++engine_->nodes;
        return 1;
    }
    // What engine.turn() does one ply before the horizon, without asking
    // checkCapture2() again.
    ++engine_->nodes;
    const int depth = engine_->depth;
    engine_->depth = engine_->maxDepth;
    int value = -10;
    {
        VisitorScope scope(*engine_, nullptr);
        engine_->generateMoves2(value, true);
    }
    engine_->depth = depth;
    return value;
}

// The squares each move's piece left and reached, found from what changed.
void FastSearch::markSquares(const Position& node, Move* first, int count) {
    for (int k = 0; k < count; ++k) {
        Move& move = first[k];
        move.from = 0;
        move.to = 0;
        for (int word = 0; word < 4; ++word) {
            std::uint64_t before;
            std::uint64_t now;
            std::memcpy(&before, node.square + 8 * word, 8);
            std::memcpy(&now, move.after + 8 * word, 8);
            std::uint64_t changed = before ^ now;
            while (changed != 0) {
                const int byte = lowestBit(changed) / 8;
                changed &= ~(std::uint64_t{0xFF} << (8 * byte));
                const int s = 8 * word + byte;
                if (move.after[s] == Checkers::FREE && isMover(node.square[s])) {
                    move.from = static_cast<std::uint8_t>(s);
                } else if (node.square[s] == Checkers::FREE && isMover(move.after[s])) {
                    move.to = static_cast<std::uint8_t>(s);
                }
            }
        }
    }
}

// The moves that capture more first; then offers to exchange (the piece lands
// next to an opponent's with the square behind it free, which narrows the
// reply to captures) and other contacts; then the moves that proved other
// nodes.
void FastSearch::order(Move* first, int count) {
    if (count < 2) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        Move& move = first[k];
        std::uint64_t contact = 0;
        for (int d = 0; d < 4; ++d) {
            const int next = search_position::neighbour(move.to, d);
            if (next < 0 || !isOpponent(move.after[next])) {
                continue;
            }
            const int behind = search_position::neighbour(move.to, 3 - d);
            const bool open = behind >= 0 && (move.after[behind] == Checkers::FREE ||
                                              move.after[behind] == Checkers::BLOCKED);
            contact = std::max<std::uint64_t>(contact, open ? 3 : 1);
        }
        move.rank =
            (std::uint64_t{move.captured} << 34) | (contact << 32) | history_[move.from][move.to];
    }
    for (int i = 1; i < count; ++i) {
        if (first[i].rank <= first[i - 1].rank) {
            continue;
        }
        const Move moving = first[i];
        int j = i;
        while (j > 0 && moving.rank > first[j - 1].rank) {
            first[j] = first[j - 1];
            --j;
        }
        first[j] = moving;
    }
}

void FastSearch::prepareTable(const Checkers& engine) {
    // The same position may be valued differently by other rules, so every
    // key carries the rule set (and the class, for engines built in tests).
    rulesKey_ = search_position::mix(static_cast<std::uint64_t>(engine.type())) ^
                search_position::mix(typeid(engine).hash_code());
    table_.startSearch(engine.maxDepth >= kTableFromDepth);
}

std::uint64_t FastSearch::keyOf(const Position& position) const {
    return search_position::keyOf(rulesKey_, position);
}

void FastSearch::place(const Position& position) const {
    search_position::place(position, engine_->board);
}

std::uint64_t FastSearch::replyPosition(const Move& move, Position& position) const {
    return search_position::turnedWithKey(move.after, move.capture, rulesKey_, position);
}

void FastSearch::foldRootMove(int& resMax, int value) const {
    engine_->foldRootMove(resMax, value);
}
