#include "fast_search.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <typeinfo>

namespace {

// Wider than any value a search can produce: values stay within ten points
// per ply of loss penalty plus the pieces on the board.
constexpr int kInfinity = 1 << 20;
constexpr std::uint16_t kNoMove = std::numeric_limits<std::uint16_t>::max();

enum Bound : std::uint8_t { kExact, kLower, kUpper };

constexpr std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t mix(std::uint64_t value) { return splitMix(value); }

// Zobrist keys, one per square and piece code. Built at compile time so that
// the search never touches the C library's generator, whose state the
// tie-break depends on.
struct Zobrist {
    std::uint64_t key[Checkers::kSquares][8];
    constexpr Zobrist() : key() {
        std::uint64_t state = 0x2545F4914F6CDD1Dull;
        for (auto& square : key) {
            for (auto& code : square) {
                code = splitMix(state);
            }
        }
    }
};
constexpr Zobrist kZobrist;

// Board index of each square number, and of the square it faces on the
// turned board.
struct SquareIndex {
    int of[Checkers::kSquares];
    int turned[Checkers::kSquares];
    constexpr SquareIndex() : of(), turned() {
        for (int s = 0; s < Checkers::kSquares; ++s) {
            const int row = s / 4;
            of[s] = 6 + 11 * (row / 2) + 5 * (row % 2) + s % 4;
            turned[s] = Checkers::kBoardSize - 1 - of[s];
        }
    }
};
constexpr SquareIndex kIndex;

// The colour swap of a piece code; after a capture, the pieces it jumped
// (BLOCKED until the move is complete) are off the board.
struct ColourSwap {
    std::uint8_t code[8];
    constexpr explicit ColourSwap(bool capture) : code() {
        for (int c = 0; c < 8; ++c) {
            code[c] = static_cast<std::uint8_t>(c <= 6 ? 6 - c : 0);
        }
        if (capture) {
            code[Checkers::BLOCKED] = Checkers::FREE;
        }
    }
};
constexpr ColourSwap kSwap(false);
constexpr ColourSwap kSwapAfterCapture(true);

using SavedBoard = int[Checkers::kBoardSize];

void save(const Checkers& engine, SavedBoard& saved) {
    std::copy(engine.board, engine.board + Checkers::kBoardSize, saved);
}

void restore(Checkers& engine, const SavedBoard& saved) {
    std::copy(saved, saved + Checkers::kBoardSize, engine.board);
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

// Jumped pieces are off the board between the jump and the end of the move's
// valuation, exactly where the exhaustive search takes them off.
class JumpedRemoved {
public:
    JumpedRemoved(Checkers& engine, bool capture) : engine_(engine) {
        if (!capture) {
            return;
        }
        for (int i : Checkers::kInterior) {
            if (engine_.board[i] == Checkers::BLOCKED) {
                freed_[count_++] = i;
                engine_.board[i] = Checkers::FREE;
            }
        }
    }
    ~JumpedRemoved() {
        for (int k = 0; k < count_; ++k) {
            engine_.board[freed_[k]] = Checkers::BLOCKED;
        }
    }
    JumpedRemoved(const JumpedRemoved&) = delete;
    JumpedRemoved& operator=(const JumpedRemoved&) = delete;

private:
    Checkers& engine_;
    int freed_[Checkers::kInteriorCount];
    int count_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// The visitors that receive the generators' continuation calls.

// The root: each move, in the generators' order, is valued by an alpha-beta
// search exact for every value that reaches the best so far, then folded in
// exactly as the exhaustive search folds it.
class FastSearch::RootMoves : public MoveVisitor {
public:
    RootMoves(FastSearch& search, int startValue, int rootValue)
        : search_(search), best_(startValue), rootValue_(rootValue) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        // The generators lower resMax by one per jump before this call.
        const int captured = best_ - resMax;
        SavedBoard saved;
        save(engine, saved);
        Position after;
        search_.afterMove(capture, after);
        // The move is worth captured - reply. Its value must be exact whenever
        // it is at least best_, which bounds the reply from above; no move is
        // worth more than the root's value, which bounds it from below.
        const int reply = search_.search(after, engine.maxDepth - 1, captured - rootValue_ - 1,
                                         captured - best_ + 1);
        restore(engine, saved);
        engine.depth = 1;
        {
            JumpedRemoved removed(engine, capture);
            search_.foldRootMove(resMax, -reply);
        }
        best_ = resMax + captured;
    }

private:
    FastSearch& search_;
    int best_;
    const int rootValue_;
};

// Below the root: records each move's resulting position, as the opponent
// sees it, and the pieces it captured; identical positions are kept once.
class FastSearch::Collector : public MoveVisitor {
public:
    Collector(FastSearch& search, const Position& node, Move* first, std::size_t capacity)
        : search_(search), node_(node), first_(first), capacity_(capacity) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        if (count_ == capacity_) {
            overflowed_ = true;
            return;
        }
        Move& move = first_[count_];
        search_.afterMove(capture, move.position);
        // The node's resMax stays 0 while collecting, so it stands at minus
        // the pieces jumped.
        move.captured = static_cast<std::uint8_t>(-resMax);
        if (capture && isDuplicate(move)) {
            return;
        }
        move.generated = static_cast<std::uint16_t>(count_);
        markSquares(engine, move);
        ++count_;
    }

    int count() const { return static_cast<int>(count_); }
    bool overflowed() const { return overflowed_; }

private:
    // The squares the moving piece left and reached, for the move-ordering
    // history.
    void markSquares(const Checkers& engine, Move& move) const {
        move.from = 0;
        move.to = 0;
        for (int s = 0; s < Checkers::kSquares; ++s) {
            const int before = node_.square[s];
            const int now = engine.board[kIndex.of[s]];
            if (now == Checkers::FREE && isMover(before)) {
                move.from = static_cast<std::uint8_t>(s);
            } else if (before == Checkers::FREE && isMover(now)) {
                move.to = static_cast<std::uint8_t>(s);
            }
        }
    }
    static bool isMover(int code) { return code == Checkers::KING2 || code == Checkers::MAN2; }

    bool isDuplicate(const Move& move) const {
        for (std::size_t k = 0; k < count_; ++k) {
            if (std::memcmp(&first_[k].position, &move.position, sizeof move.position) == 0) {
                return true;
            }
        }
        return false;
    }

    FastSearch& search_;
    const Position& node_;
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
        : search_(search), depthLeft_(depthLeft), alpha_(alpha), beta_(beta),
          best_(-10 * depthLeft) {}

    void visit(Checkers& engine, int& resMax, bool capture) override {
        hasMoves_ = true;
        if (best_ >= beta_) {
            return;
        }
        const int captured = -resMax;
        SavedBoard saved;
        save(engine, saved);
        Position after;
        search_.afterMove(capture, after);
        const int floor = std::max(alpha_, best_);
        const int value =
            captured - search_.search(after, depthLeft_ - 1, captured - beta_, captured - floor);
        restore(engine, saved);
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

// ---------------------------------------------------------------------------

FastSearch::FastSearch(std::size_t tableEntries, std::size_t moveCapacity)
    : tableEntries_(std::max<std::size_t>(tableEntries, 2)), moveCapacity_(moveCapacity) {
    // Whole buckets of two, a power of two of them.
    std::size_t buckets = 1;
    while (buckets * 2 <= tableEntries_ / 2) {
        buckets *= 2;
    }
    tableEntries_ = buckets * 2;
}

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
    std::copy(engine.board + Checkers::kFirstIndex, engine.board + Checkers::kLastIndex + 1,
              engine.bestBoard + Checkers::kFirstIndex);
    const int rootValue = searchRoot();
    ++engine.nodes;
    int resMax = (engine.depth - engine.maxDepth) * 10;
    engine.depth = 1;
    {
        RootMoves root(*this, resMax, rootValue);
        VisitorScope scope(engine, &root);
        engine.generateMoves2(resMax);
    }
    engine.depth = 0;
    engine.rootValue = resMax;
    std::copy(engine.bestBoard + Checkers::kFirstIndex,
              engine.bestBoard + Checkers::kLastIndex + 1, engine.board + Checkers::kFirstIndex);
    engine_ = nullptr;
}

// The root's value, found first in the order that proves it fastest; the
// root's moves then need exact values only up to it.
int FastSearch::searchRoot() {
    SavedBoard saved;
    save(*engine_, saved);
    Position root;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        root.square[s] = static_cast<std::uint8_t>(engine_->board[kIndex.of[s]]);
    }
    const int value = search(root, engine_->maxDepth, -kInfinity, kInfinity);
    restore(*engine_, saved);
    return value;
}

// The value of a node with depthLeft plies to generate, from the point of view
// of its side to move: exact when it lies strictly between alpha and beta, an
// upper bound when at most alpha, a lower bound when at least beta.
int FastSearch::search(const Position& position, int depthLeft, int alpha, int beta) {
    if (depthLeft <= 1) {
        return horizonNode(position, beta);
    }
    ++engine_->nodes;
    const std::uint64_t key = table_.empty() ? 0 : keyOf(position);
    int bestMove = kNoMove;
    if (const Entry* entry = lookup(key, depthLeft, bestMove)) {
        const int value = entry->value;
        if (entry->bound == kExact || (entry->bound == kLower && value >= beta) ||
            (entry->bound == kUpper && value <= alpha)) {
            return value;
        }
    }
    return searchCollected(position, key, depthLeft, alpha, beta, bestMove);
}

int FastSearch::searchCollected(const Position& position, std::uint64_t key, int depthLeft,
                                int alpha, int beta, int tableMove) {
    Move* first = moves_.data() + movesUsed_;
    Collector collector(*this, position, first, moveCapacity_ - movesUsed_);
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
    order(first, count, tableMove);

    int best = -10 * depthLeft;
    int bestMove = kNoMove;
    for (int k = 0; k < count; ++k) {
        const Move& move = first[k];
        const int floor = std::max(alpha, best);
        int value;
        if (k == 0 || floor + 1 >= beta) {
            value = move.captured - search(move.position, depthLeft - 1,
                                           move.captured - beta, move.captured - floor);
        } else {
            // Later moves are first only tested against the best so far.
            value = move.captured - search(move.position, depthLeft - 1,
                                           move.captured - floor - 1, move.captured - floor);
            if (value > floor && value < beta) {
                value = move.captured - search(move.position, depthLeft - 1,
                                               move.captured - beta, move.captured - floor);
            }
        }
        if (value > best) {
            best = value;
            bestMove = move.generated;
            if (best >= beta) {
                history_[move.from][move.to] += depthLeft * depthLeft;
                break;
            }
        }
    }
    movesUsed_ -= count;

    const int bound = count == 0 || (best > alpha && best < beta) ? kExact
                      : best >= beta                              ? kLower
                                                                  : kUpper;
    store(key, depthLeft, best, bound, bestMove);
    return best;
}

int FastSearch::searchInPlace(const Position& position, std::uint64_t key, int depthLeft,
                              int alpha, int beta) {
    InPlace node(*this, depthLeft, alpha, beta);
    place(position);
    {
        VisitorScope scope(*engine_, &node);
        int resMax = 0;
        engine_->generateMoves2(resMax);
    }
    const int best = node.best();
    const int bound = !node.hasMoves() || (best > alpha && best < beta) ? kExact
                      : best >= beta                                    ? kLower
                                                                        : kUpper;
    store(key, depthLeft, best, bound, kNoMove);
    return best;
}

// One ply before the horizon a move is worth just the pieces it captures:
// a side without a capture is worth 0 if it can move at all, and a capture is
// worth at least 1, so its routes are walked only when that is not enough.
int FastSearch::horizonNode(const Position& position, int beta) {
    place(position);
    if (!engine_->checkCapture2()) {
        ++engine_->nodes;
        return engine_->checkMove2() ? 0 : -10;
    }
    if (beta <= 1) {
        ++engine_->nodes;
        return 1;
    }
    const int depth = engine_->depth;
    engine_->depth = engine_->maxDepth - 1;
    int value;
    {
        VisitorScope scope(*engine_, nullptr);
        value = engine_->turn();
    }
    engine_->depth = depth;
    return value;
}

// The table's move first, then the moves that capture more.
void FastSearch::order(Move* first, int count, int tableMove) const {
    auto rank = [this, tableMove](const Move& move) -> std::uint64_t {
        if (move.generated == tableMove) {
            return std::numeric_limits<std::uint64_t>::max();
        }
        return (std::uint64_t{move.captured} << 32) | history_[move.from][move.to];
    };
    for (int i = 1; i < count; ++i) {
        if (rank(first[i]) <= rank(first[i - 1])) {
            continue;
        }
        const Move moving = first[i];
        int j = i;
        while (j > 0 && rank(moving) > rank(first[j - 1])) {
            first[j] = first[j - 1];
            --j;
        }
        first[j] = moving;
    }
}

// ---------------------------------------------------------------------------
// Transposition table: two entries a bucket, one kept for the deeper search,
// one always replaced. A node's value depends only on its position and the
// plies left, so entries stay valid from one search to the next.

const FastSearch::Entry* FastSearch::lookup(std::uint64_t key, int depthLeft,
                                            int& bestMove) const {
    if (table_.empty()) {
        return nullptr;
    }
    const Entry* bucket = &table_[(key & (tableEntries_ / 2 - 1)) * 2];
    const Entry* found = nullptr;
    for (int k = 0; k < 2; ++k) {
        const Entry& entry = bucket[k];
        if (entry.key != key || entry.depthLeft == 0) {
            continue;
        }
        if (entry.depthLeft == depthLeft) {
            found = &entry;
            bestMove = entry.bestMove;
        } else if (found == nullptr && bestMove == kNoMove) {
            bestMove = entry.bestMove;
        }
    }
    return found;
}

void FastSearch::store(std::uint64_t key, int depthLeft, int value, int bound, int bestMove) {
    if (table_.empty() || depthLeft > std::numeric_limits<std::uint8_t>::max() ||
        value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return;
    }
    Entry* bucket = &table_[(key & (tableEntries_ / 2 - 1)) * 2];
    Entry* slot = &bucket[1];
    for (int k = 0; k < 2; ++k) {
        if (bucket[k].key == key && bucket[k].depthLeft == depthLeft) {
            slot = &bucket[k];
            break;
        }
        if (k == 0 && (depthLeft >= bucket[0].depthLeft || bucket[0].generation != generation_)) {
            slot = &bucket[0];
        }
    }
    *slot = Entry{key,
                  static_cast<std::int16_t>(value),
                  static_cast<std::uint8_t>(depthLeft),
                  static_cast<std::uint8_t>(bound),
                  static_cast<std::uint16_t>(bestMove),
                  generation_};
}

void FastSearch::prepareTable(const Checkers& engine) {
    // The same position may be valued differently by other rules, so every
    // key carries the rule set (and the class, for engines built in tests).
    rulesKey_ = mix(static_cast<std::uint64_t>(engine.type())) ^ mix(typeid(engine).hash_code());
    if (table_.empty() && engine.maxDepth >= kTableFromDepth) {
        table_.assign(tableEntries_, Entry{});
    }
    ++generation_;
}

// ---------------------------------------------------------------------------

void FastSearch::place(const Position& position) const {
    for (int s = 0; s < Checkers::kSquares; ++s) {
        engine_->board[kIndex.of[s]] = position.square[s];
    }
}

// The position the move on the board leaves to the opponent: the jumped
// pieces taken off and the board turned, so that square s receives the colour
// swap of square 31 - s.
void FastSearch::afterMove(bool capture, Position& position) const {
    const std::uint8_t* swap = capture ? kSwapAfterCapture.code : kSwap.code;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        position.square[s] = swap[engine_->board[kIndex.turned[s]] & 7];
    }
}

std::uint64_t FastSearch::keyOf(const Position& position) const {
    std::uint64_t key = rulesKey_;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        key ^= kZobrist.key[s][position.square[s]];
    }
    return key;
}

void FastSearch::foldRootMove(int& resMax, int value) const { engine_->foldRootMove(resMax, value); }

void Checkers::go2() {
    // One search, with its table, for all the engines a thread plays with.
    thread_local FastSearch search;
    search.play(*this);
}
