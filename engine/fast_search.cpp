#include "fast_search.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <typeinfo>

namespace {

using Position = FastSearch::Position;

// Wider than any value a search can produce: values stay within ten points
// per ply of loss penalty plus the pieces on the board.
constexpr int kInfinity = 1 << 20;
constexpr std::uint16_t kNoMove = std::numeric_limits<std::uint16_t>::max();

enum Bound : std::uint8_t { kExact, kLower, kUpper };

// What a fail-soft search proved about a node from the window it was given.
Bound boundOf(int value, int alpha, int beta) {
    if (value <= alpha) {
        return kUpper;
    }
    return value >= beta ? kLower : kExact;
}

constexpr std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t mix(std::uint64_t value) {
    return splitMix(value);
}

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

// The board index of each row's first square: a row's four squares are
// consecutive there, so positions are copied a whole row at a time.
constexpr int kRowStart[8] = {6, 11, 17, 22, 28, 33, 39, 44};

// The board index of each square number and its neighbours along -6, -5, +5
// and +6 (-1 off the board).
struct SquareIndex {
    int of[Checkers::kSquares];
    int neighbour[Checkers::kSquares][4];
    constexpr SquareIndex() : of(), neighbour() {
        int square[Checkers::kBoardSize] = {};
        for (int& s : square) {
            s = -1;
        }
        for (int s = 0; s < Checkers::kSquares; ++s) {
            of[s] = kRowStart[s / 4] + s % 4;
            square[of[s]] = s;
        }
        const int directions[4] = {-6, -5, 5, 6};
        for (int s = 0; s < Checkers::kSquares; ++s) {
            for (int d = 0; d < 4; ++d) {
                neighbour[s][d] = square[of[s] + directions[d]];
            }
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

bool isMover(int code) {
    return code == Checkers::KING2 || code == Checkers::MAN2;
}

bool isOpponent(int code) {
    return code == Checkers::MAN1 || code == Checkers::KING1;
}

bool hasTwoSquares(std::uint32_t squares) {
    return (squares & (squares - 1)) != 0;
}

int lowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return __builtin_ctzll(bits);
#else
    int b = 0;
    while ((bits & 1) == 0) {
        bits >>= 1;
        ++b;
    }
    return b;
#endif
}

// Square sets as 32-bit masks over the square numbers. Rows alternate in how
// their squares line up with the next row's, so a diagonal step is one of two
// shifts depending on the row.
constexpr std::uint32_t kEvenRows = 0x0F0F0F0Fu;
constexpr std::uint32_t kOddRows = 0xF0F0F0F0u;
constexpr std::uint32_t kLeftColumn = 0x11111111u;
constexpr std::uint32_t kRightColumn = 0x88888888u;

// The squares one step toward square 0's row, along -6 and -5.
std::uint32_t stepsUp(std::uint32_t from) {
    return ((from & kEvenRows) >> 4) | ((from & kOddRows & ~kLeftColumn) >> 5) |
           ((from & kEvenRows & ~kRightColumn) >> 3) | ((from & kOddRows) >> 4);
}

// The same along +5 and +6.
std::uint32_t stepsDown(std::uint32_t from) {
    return ((from & kEvenRows) << 4) | ((from & kOddRows & ~kLeftColumn) << 3) |
           ((from & kEvenRows & ~kRightColumn) << 5) | ((from & kOddRows) << 4);
}

// The squares to which the opponent of the side to move could step with a
// plain move: its men toward square 0's row, its kings either way.
std::uint32_t opponentSteps(const Position& position) {
    std::uint32_t men = 0;
    std::uint32_t kings = 0;
    std::uint32_t free = 0;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const std::uint32_t bit = std::uint32_t{1} << s;
        const int code = position.square[s];
        men |= code == Checkers::MAN1 ? bit : 0;
        kings |= code == Checkers::KING1 ? bit : 0;
        free |= code == Checkers::FREE ? bit : 0;
    }
    return (stepsUp(men | kings) | stepsDown(kings)) & free;
}

// The playable squares and the border entries between them.
using SavedBoard = int[Checkers::kBoardSize];

void save(const Checkers& engine, SavedBoard& saved) {
    std::copy(engine.board + Checkers::kFirstIndex, engine.board + Checkers::kLastIndex + 1,
              saved + Checkers::kFirstIndex);
}

void restore(Checkers& engine, const SavedBoard& saved) {
    std::copy(saved + Checkers::kFirstIndex, saved + Checkers::kLastIndex + 1,
              engine.board + Checkers::kFirstIndex);
}

// Puts the position the saved move leaves to the opponent on the board.
void turnBoard(Checkers& engine, const SavedBoard& saved, bool capture) {
    const std::uint8_t* swap = capture ? kSwapAfterCapture.code : kSwap.code;
    // Square 4 * row + k faces square 31 - (4 * row + k).
    for (int row = 0; row < 8; ++row) {
        int* to = engine.board + kRowStart[row];
        const int* from = saved + kRowStart[7 - row];
        to[0] = swap[from[3] & 7];
        to[1] = swap[from[2] & 7];
        to[2] = swap[from[1] & 7];
        to[3] = swap[from[0] & 7];
    }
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

// Takes the pieces a capture jumped (BLOCKED until then) off the board for
// one scope, as the exhaustive search does while it values the move.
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
        SavedBoard saved;
        save(engine, saved);
        Position after;
        search_.afterMove(capture, after);
        const int value = moveValue(after, captured, engine.maxDepth - 1);
        restore(engine, saved);
        engine.depth = 1;
        {
            JumpedRemoved removed(engine, capture);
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
        for (int row = 0; row < 8; ++row) {
            const int* from = engine.board + kRowStart[row];
            std::uint8_t* to = move.after + 4 * row;
            to[0] = static_cast<std::uint8_t>(from[0]);
            to[1] = static_cast<std::uint8_t>(from[1]);
            to[2] = static_cast<std::uint8_t>(from[2]);
            to[3] = static_cast<std::uint8_t>(from[3]);
        }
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

// Two plies before the horizon: each move's reply is valued as the generator
// hands the move over, and the rest are let pass once one proves the node at
// least beta. A plain move is worth at most 0 while the opponent can still
// make a plain move after it, since its reply is then worth at least 0; such
// moves need no reply once 0 cannot raise the node.
class FastSearch::BeforeHorizon : public MoveVisitor {
  public:
    BeforeHorizon(FastSearch& search, const Position& node, int alpha, int beta)
        : search_(search), node_(node), alpha_(alpha), beta_(beta), best_(-20) {}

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
        SavedBoard saved;
        save(engine, saved);
        turnBoard(engine, saved, capture);
        const int value = captured - search_.horizonValue(captured - floor);
        restore(engine, saved);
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
               engine.board[kIndex.of[lowestBit(steps_)]] == Checkers::FREE;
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
    ++engine.nodes;
    int resMax = (engine.depth - engine.maxDepth) * 10;
    engine.depth = 1;
    {
        RootMoves root(*this, resMax);
        VisitorScope scope(engine, &root);
        engine.generateMoves2(resMax);
    }
    engine.depth = 0;
    engine.rootValue = resMax;
    std::copy(engine.bestBoard + Checkers::kFirstIndex, engine.bestBoard + Checkers::kLastIndex + 1,
              engine.board + Checkers::kFirstIndex);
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
    if (const Entry* entry = lookup(key, depthLeft, tableMove)) {
        const int value = entry->value;
        if (entry->bound == kExact || (entry->bound == kLower && value >= beta) ||
            (entry->bound == kUpper && value <= alpha)) {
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

    int best = -10 * depthLeft;
    int bestMove = kNoMove;
    for (int k = 0; k < count; ++k) {
        if (k == next) {
            markSquares(position, first + k, count - k);
            order(first + k, count - k);
        }
        const Move& move = first[k];
        Position after;
        const std::uint64_t key = replyPosition(move, after);
        const int floor = std::max(alpha, best);
        const int captured = move.captured;
        int value;
        if (k == 0 || floor + 1 >= beta) {
            value = captured - search(after, key, depthLeft - 1, captured - beta, captured - floor);
        } else {
            // Later moves are first only tested against the best so far.
            value = captured -
                    search(after, key, depthLeft - 1, captured - floor - 1, captured - floor);
            if (value > floor && value < beta) {
                value =
                    captured - search(after, key, depthLeft - 1, captured - beta, captured - floor);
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
    store(key, depthLeft, best, count == 0 ? kExact : boundOf(best, alpha, beta), bestMove);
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
    store(key, depthLeft, best, node.hasMoves() ? boundOf(best, alpha, beta) : kExact, kNoMove);
    return best;
}

int FastSearch::searchBeforeHorizon(const Position& position, std::uint64_t key, int alpha,
                                    int beta) {
    place(position);
    const bool mustCapture = engine_->checkCapture2();
    // When 0 is no gain, a node without a capture is done if the opponent has
    // two squares to step to: no plain move takes both.
    if (!mustCapture && alpha >= 0 && hasTwoSquares(opponentSteps(position))) {
        store(key, 2, 0, kUpper, kNoMove);
        return 0;
    }
    BeforeHorizon node(*this, position, alpha, beta);
    {
        VisitorScope scope(*engine_, &node);
        int resMax = 0;
        engine_->generateMoves2(resMax, mustCapture);
    }
    const int best = node.best();
    store(key, 2, best, node.hasMoves() ? boundOf(best, alpha, beta) : kExact, kNoMove);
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
            const int next = kIndex.neighbour[move.to][d];
            if (next < 0 || !isOpponent(move.after[next])) {
                continue;
            }
            const int behind = kIndex.neighbour[move.to][3 - d];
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

// ---------------------------------------------------------------------------
// Transposition table: two entries a bucket, one kept for the deeper search,
// one always replaced. A node's value depends only on its position and the
// plies left, so entries stay valid from one search to the next.

const FastSearch::Entry* FastSearch::lookup(std::uint64_t key, int depthLeft, int& bestMove) const {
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
    if (bucket[1].key == key && bucket[1].depthLeft == depthLeft) {
        slot = &bucket[1];
    } else if ((bucket[0].key == key && bucket[0].depthLeft == depthLeft) ||
               depthLeft >= bucket[0].depthLeft || bucket[0].generation != generation_) {
        slot = &bucket[0];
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

std::uint64_t FastSearch::keyOf(const Position& position) const {
    std::uint64_t key = rulesKey_;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        key ^= kZobrist.key[s][position.square[s] & 7];
    }
    return key;
}

// ---------------------------------------------------------------------------

void FastSearch::place(const Position& position) const {
    for (int row = 0; row < 8; ++row) {
        int* to = engine_->board + kRowStart[row];
        const std::uint8_t* from = position.square + 4 * row;
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = from[3];
    }
}

// The position the move on the board leaves to the opponent: the jumped
// pieces taken off and the board turned, so that square s receives the colour
// swap of square 31 - s.
void FastSearch::afterMove(bool capture, Position& position) const {
    const std::uint8_t* swap = capture ? kSwapAfterCapture.code : kSwap.code;
    for (int row = 0; row < 8; ++row) {
        std::uint8_t* to = position.square + 4 * row;
        const int* from = engine_->board + kRowStart[7 - row];
        to[0] = swap[from[3] & 7];
        to[1] = swap[from[2] & 7];
        to[2] = swap[from[1] & 7];
        to[3] = swap[from[0] & 7];
    }
}

// The same for a collected move, with its key.
std::uint64_t FastSearch::replyPosition(const Move& move, Position& position) const {
    const std::uint8_t* swap = move.capture ? kSwapAfterCapture.code : kSwap.code;
    std::uint64_t key = rulesKey_;
    for (int s = 0; s < Checkers::kSquares; s += 4) {
        const std::uint8_t* from = move.after + Checkers::kSquares - 4 - s;
        std::uint8_t* to = position.square + s;
        to[0] = swap[from[3] & 7];
        to[1] = swap[from[2] & 7];
        to[2] = swap[from[1] & 7];
        to[3] = swap[from[0] & 7];
        key ^= kZobrist.key[s][to[0]] ^ kZobrist.key[s + 1][to[1]] ^ kZobrist.key[s + 2][to[2]] ^
               kZobrist.key[s + 3][to[3]];
    }
    return key;
}

void FastSearch::foldRootMove(int& resMax, int value) const {
    engine_->foldRootMove(resMax, value);
}

void Checkers::go2() {
    // One search, with its table, for all the engines a thread plays with.
    thread_local FastSearch search;
    search.play(*this);
}
