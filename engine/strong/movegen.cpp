/*
 * Finds the moves of a position on 32 squares held as bit masks, under Russian or English rules,
 * and answers the cheaper questions whether there is a capture or a move and which pieces can
 * take. Compile-time tables give neighbours, landings and rays; whole masks are shifted to find
 * short jumps, while flying kings are looked at ray by ray. Capturing is compulsory, so
 * generateMoves asks hasCapture first and then lists either captures or plain moves.
 * CaptureGenerator follows routes depth first on one shared state, undoing each change on the way
 * back.
 */
#include "strong/movegen.h"

#include "core/board.h"

namespace strong {

namespace {

// In step and jump -1 means off the board, so its sign is tested before it serves as an index.
// Directions 0 and 1 lead to lower square numbers, 2 and 3 to higher ones, which the nearest-piece
// lookups on a ray rely on.
struct Geometry {
    std::int8_t step[32][4];
    // The square behind the neighbour, where a man's jump lands.
    std::int8_t jump[32][4];
    // The squares of each diagonal ray, nearest first.
    Mask ray[32][4];
    // The squares next to a square with a square behind them: where a piece a man could jump
    // stands.
    Mask jumpable[32];

    constexpr Geometry() : step(), jump(), ray(), jumpable() {
        int squareOfIndex[draughts::kBoardSize] = {};
        for (int& s : squareOfIndex) {
            // Cells that are no playing square keep -1, so a step onto one of them reads as off
            // the board.
            s = -1;
        }
        for (int s = 0; s < 32; ++s) {
            squareOfIndex[draughts::indexOfSquare(s)] = s;
        }
        for (int s = 0; s < 32; ++s) {
            for (int d = 0; d < 4; ++d) {
                const int i = draughts::indexOfSquare(s) + draughts::kDirections[d];
                step[s][d] = static_cast<std::int8_t>(
                    i >= 0 && i < draughts::kBoardSize ? squareOfIndex[i] : -1);
            }
        }
        for (int s = 0; s < 32; ++s) {
            for (int d = 0; d < 4; ++d) {
                const int n = step[s][d];
                jump[s][d] = static_cast<std::int8_t>(n < 0 ? -1 : step[n][d]);
                Mask r = 0;
                for (int t = step[s][d]; t >= 0; t = step[t][d]) {
                    r |= Mask{1} << t;
                }
                ray[s][d] = r;
                if (jump[s][d] >= 0) {
                    jumpable[s] |= Mask{1} << n;
                }
            }
        }
    }
};

// Has to stay constexpr and stand before kShifts, which the compiler works out from it, as it does
// the jump masks and the static_assert below.
constexpr Geometry kGeometry;

// A whole direction's steps as shifts: the squares of each of the two offsets
// a direction has (one for even rows, one for odd ones).
struct DirectionShifts {
    int offset[4][2];
    Mask from[4][2];

    // Each new difference t - s opens a slot, and bit s goes into the mask of that slot. A
    // direction has two slots; as this runs at compile time, a third offset would stop the build.
    constexpr DirectionShifts() : offset(), from() {
        for (int d = 0; d < 4; ++d) {
            int found = 0;
            for (int s = 0; s < 32; ++s) {
                const int t = kGeometry.step[s][d];
                if (t < 0) {
                    continue;
                }
                int k = 0;
                while (k < found && offset[d][k] != t - s) {
                    ++k;
                }
                if (k == found) {
                    offset[d][found++] = t - s;
                }
                from[d][k] |= Mask{1} << s;
            }
        }
    }
};

constexpr DirectionShifts kShifts;

template <int Offset>
constexpr Mask shiftBy(Mask m) {
    // A shift by a negative count is undefined, so the sign picks the operator at compile time.
    if constexpr (Offset >= 0) {
        return m << Offset;
    } else {
        return m >> -Offset;
    }
}

// The squares one step along D from the squares of m.
template <int D>
constexpr Mask stepAll(Mask m) {
    // Masking first drops squares without a neighbour along D and gives each square its own
    // offset; unmasked bits would come out on unrelated squares.
    return shiftBy<kShifts.offset[D][0]>(m & kShifts.from[D][0]) |
           shiftBy<kShifts.offset[D][1]>(m & kShifts.from[D][1]);
}

constexpr int opposite(int d) {
    // Reversed directions add up to 3: 0 with 3, 1 with 2.
    return 3 - d;
}

// The two directions across a diagonal, as draughts::across gives them.
constexpr int kAcross[4][2] = {{1, 2}, {0, 3}, {0, 3}, {1, 2}};

inline int lowest(Mask m) {
    // m must not be zero: the builtin's result is then undefined.
    return __builtin_ctz(m);
}

// The forward directions of a side's men.
constexpr int kForward[2][2] = {{0, 1}, {2, 3}};

// Walks the capture routes of one piece at a time. Taken pieces are marked in captured_ but stay
// in blockers_ until the route ends, so they can be neither jumped twice nor passed over. begin()
// resets the route, which lets one object serve all the pieces of a position.
class CaptureGenerator {
  public:
    CaptureGenerator(const Position& p, Rules rules, MoveList& out)
        : rules_(rules), side_(p.toMove), out_(out) {
        opponents_ = p.pieces[1 - p.toMove];
        occupied_ = p.occupied();
    }

    void fromMan(int square) {
        begin(square, false);
        manJumps(square);
    }
    void fromKing(int square) {
        begin(square, true);
        if (rules_ == Rules::Russian) {
            flyingJumps(square, -1);
        } else {
            manJumps(square);
        }
    }

  private:
    void begin(int square, bool king) {
        from_ = static_cast<std::uint8_t>(square);
        king_ = king;
        startedKing_ = king;
        captured_ = 0;
        length_ = 0;
        // The moving piece has left its start square, so a route may cross it or end on it.
        blockers_ = occupied_ & ~bit(square);
    }

    bool takeable(int square) const {
        return square >= 0 && ((opponents_ & ~captured_) & bit(square)) != 0;
    }
    bool free(int square) const { return square >= 0 && (blockers_ & bit(square)) == 0; }

    // Short jumps: every man, and English kings.
    bool manJumps(int square) {
        if (length_ == kMaxLandings) {
            return false;  // only a position with more pieces than a side has gets here
        }
        if ((kGeometry.jumpable[square] & opponents_ & ~captured_) == 0) {
            return false;  // most routes end so: nothing left to take next to the piece
        }
        bool any = false;
        const bool allDirections = king_ || rules_ == Rules::Russian;
        for (int k = 0; k < 4; ++k) {
            // The & 1 keeps the index in range when k is 2, before the break below ends the loop.
            const int d = allDirections ? k : kForward[side_][k & 1];
            if (!allDirections && k >= 2) {
                break;
            }
            const int over = kGeometry.step[square][d];
            if (!takeable(over)) {
                continue;
            }
            const int landing = kGeometry.jump[square][d];
            if (!free(landing)) {
                continue;
            }
            any = true;
            captured_ |= bit(over);
            path_[length_++] = static_cast<std::uint8_t>(landing);
            // A Russian man crowned in mid-capture goes on from the landing square as a flying
            // king; an English one stops there even if another jump is open. king_ is set back
            // afterwards because the piece is still a man on the other routes from this square.
            if (!king_ && (crowningRow(side_) & bit(landing))) {
                if (rules_ == Rules::Russian) {
                    king_ = true;
                    if (!flyingJumps(landing, -1)) {
                        emit(landing);
                    }
                    king_ = false;
                } else {
                    emit(landing);
                }
            } else if (!manJumps(landing)) {
                // A route is recorded only where it cannot go on, so a capture is not broken off
                // halfway.
                emit(landing);
            }
            --length_;
            captured_ &= ~bit(over);
        }
        return any;
    }

    // A flying king's jumps from a square: along `only` when it is a
    // direction, else along all four.
    bool flyingJumps(int square, int only) {
        bool any = false;
        for (int d = 0; d < 4; ++d) {
            if (only >= 0 && d != only) {
                continue;
            }
            // The call stands before the ||, so a success in one direction does not keep the next
            // from being tried.
            any = flyingJump(square, d) || any;
        }
        return any;
    }

    bool flyingJump(int square, int d) {
        if (length_ == kMaxLandings) {
            return false;  // as in manJumps
        }
        const Mask ray = kGeometry.ray[square][d];
        const Mask inWay = ray & blockers_;
        if (inWay == 0) {
            return false;
        }
        // The nearest piece on the ray: the lowest bit going down, the highest going up.
        const int over = d >= 2 ? lowest(inWay) : 31 - __builtin_clz(inWay);
        // The nearest piece may be the side's own or one already taken; either closes the ray,
        // whatever stands beyond.
        if (!takeable(over)) {
            return false;
        }
        const int first = kGeometry.step[over][d];
        if (!free(first)) {
            return false;
        }
        captured_ |= bit(over);
        bool more = false;
        int last = first;
        // Turns to both sides are tried from each landing square. The way back needs no try, as
        // the nearest piece there is the one just taken.
        for (int s = first; free(s); s = kGeometry.step[s][d]) {
            last = s;
            path_[length_++] = static_cast<std::uint8_t>(s);
            more = flyingJump(s, kAcross[d][0]) || more;
            more = flyingJump(s, kAcross[d][1]) || more;
            --length_;
        }
        // Straight on, the next piece is the same from whichever landing square, so one try from
        // the last is enough; more would only repeat the same captures.
        path_[length_++] = static_cast<std::uint8_t>(last);
        more = flyingJump(last, d) || more;
        --length_;
        // With landing squares a, b and c and a further jump from b alone, only the routes through
        // b are recorded; with no further jump, a, b and c each end a move of their own.
        if (!more) {
            for (int s = first;; s = kGeometry.step[s][d]) {
                path_[length_++] = static_cast<std::uint8_t>(s);
                emit(s);
                --length_;
                if (s == last) {
                    break;
                }
            }
        }
        captured_ &= ~bit(over);
        return true;
    }

    // Records the route unless the list already has a move with the same start, end, captured
    // pieces and crowning. Two ways round to one result thus count once, with the path of the
    // first one found.
    void emit(int to) {
        // king_ covers a Russian man that crowned on the way and ends off the crowning row.
        const std::uint8_t crowns = !startedKing_ && (king_ || (crowningRow(side_) & bit(to)));
        for (int k = 0; k < out_.count; ++k) {
            const Move& m = out_.moves[k];
            if (m.captured != captured_ || m.crowns != crowns || m.to != to) {
                continue;
            }
            // A route back to its own square leaves the same position from whichever square.
            if (m.from == from_ || (m.from == m.to && from_ == to && !crowns)) {
                return;
            }
        }
        // A full list takes no more moves; those found later are dropped.
        if (out_.count == kMaxMoves) {
            return;
        }
        Move& m = out_.moves[out_.count++];
        m.captured = captured_;
        m.from = from_;
        m.to = static_cast<std::uint8_t>(to);
        m.crowns = crowns;
        m.landings = static_cast<std::uint8_t>(length_);
        for (int k = 0; k < length_; ++k) {
            m.path[k] = path_[k];
        }
    }

    Rules rules_;
    int side_;
    MoveList& out_;
    Mask opponents_ = 0;
    Mask occupied_ = 0;
    // occupied_ without the start square; it stays as it is for the whole route.
    Mask blockers_ = 0;
    Mask captured_ = 0;
    std::uint8_t from_ = 0;
    // What the piece moves as at this point of the route; startedKing_ keeps what it began as,
    // which emit needs to tell a crowning.
    bool king_ = false;
    bool startedKing_ = false;
    int length_ = 0;
    std::uint8_t path_[kMaxLandings + 1] = {};
};

void addPlain(MoveList& out, int from, int to, bool crowns) {
    if (out.count == kMaxMoves) {
        return;
    }
    Move& m = out.moves[out.count++];
    m.captured = 0;
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    m.crowns = crowns;
    m.landings = 1;
    m.path[0] = static_cast<std::uint8_t>(to);
}

// Does not look for captures, so it is right only when there are none, which generateMoves settles
// first.
void generatePlain(const Position& p, Rules rules, MoveList& out) {
    const int side = p.toMove;
    const Mask empty = p.empty();
    // men & (men - 1) clears the lowest bit: 0b0110 becomes 0b0100, so squares come in rising
    // order.
    for (Mask men = p.men(side); men; men &= men - 1) {
        const int s = lowest(men);
        for (int d : kForward[side]) {
            const int t = kGeometry.step[s][d];
            if (t >= 0 && (empty & bit(t))) {
                addPlain(out, s, t, (crowningRow(side) & bit(t)) != 0);
            }
        }
    }
    for (Mask kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int s = lowest(kings);
        for (int d = 0; d < 4; ++d) {
            for (int t = kGeometry.step[s][d]; t >= 0 && (empty & bit(t));
                 t = kGeometry.step[t][d]) {
                addPlain(out, s, t, false);
                if (rules == Rules::English) {
                    break;
                }
            }
        }
    }
}

}  // namespace

// Gives -1 when the step leaves the board; square has to be 0 to 31 and direction 0 to 3.
int neighbour(int square, int direction) {
    return kGeometry.step[square][direction];
}

namespace {

// The pieces that can make a short jump now: men (forward only in English)
// and English kings.
// A jump's two steps along a direction always move by the sum of its two
// offsets (one on an even row, one on an odd one).
template <int D>
constexpr int kJumpOffset = kShifts.offset[D][0] + kShifts.offset[D][1];

// The squares a man's jump along D starts from: where it lands on the board.
template <int D>
constexpr Mask jumpStarts() {
    Mask m = 0;
    for (int s = 0; s < 32; ++s) {
        if (kGeometry.jump[s][D] >= 0) {
            m |= Mask{1} << s;
        }
    }
    return m;
}

template <int D>
constexpr bool jumpOffsetHolds() {
    for (int s = 0; s < 32; ++s) {
        if (kGeometry.jump[s][D] >= 0 && kGeometry.jump[s][D] != s + kJumpOffset<D>) {
            return false;
        }
    }
    return true;
}

static_assert(jumpOffsetHolds<0>() && jumpOffsetHolds<1>() && jumpOffsetHolds<2>() &&
              jumpOffsetHolds<3>());

// Moves the opponents one step back and the empty squares one jump back along D, so that all
// conditions meet on the starting square. Were the offsets 4 and 5, the jump would be 9 and an
// empty square 20 would set bit 11. kStarts removes bits that fell on squares with no landing
// along D.
template <int D>
Mask jumpersAlong(Mask movers, Mask opponents, Mask empty) {
    constexpr int kBack = opposite(D);
    constexpr Mask kStarts = jumpStarts<D>();
    return movers & kStarts & stepAll<kBack>(opponents) & shiftBy<-kJumpOffset<D>>(empty);
}

Mask shortJumpers(const Position& p, Rules rules, int side) {
    const Mask opponents = p.pieces[1 - side];
    const Mask empty = p.empty();
    const Mask men = p.men(side);
    // Russian kings are left out because they fly; callers test them with flyingKingCanJump.
    if (rules == Rules::Russian) {
        return jumpersAlong<0>(men, opponents, empty) | jumpersAlong<1>(men, opponents, empty) |
               jumpersAlong<2>(men, opponents, empty) | jumpersAlong<3>(men, opponents, empty);
    }
    const Mask kings = p.kingsOf(side);
    // Directions 0 and 1 are forward for kSide1 and backward for the other side, so kings go into
    // both masks and men only into the one they advance in.
    const Mask up = side == kSide1 ? p.pieces[side] : kings;
    const Mask down = side == kSide1 ? kings : p.pieces[side];
    return jumpersAlong<0>(up, opponents, empty) | jumpersAlong<1>(up, opponents, empty) |
           jumpersAlong<2>(down, opponents, empty) | jumpersAlong<3>(down, opponents, empty);
}

// The opening test of flyingJump without any route state. A ray leaves out its own starting
// square, so the king need not be taken off the occupied squares.
bool flyingKingCanJump(const Position& p, int side, int s) {
    const Mask opponents = p.pieces[1 - side];
    const Mask occupied = p.occupied();
    for (int d = 0; d < 4; ++d) {
        const Mask inWay = kGeometry.ray[s][d] & occupied;
        if (inWay == 0) {
            continue;
        }
        const int over = d >= 2 ? lowest(inWay) : 31 - __builtin_clz(inWay);
        const int landing = kGeometry.step[over][d];
        if ((opponents & bit(over)) && landing >= 0 && !(occupied & bit(landing))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool hasCapture(const Position& p, Rules rules, int side) {
    if (shortJumpers(p, rules, side) != 0) {
        return true;
    }
    // English kings were already among the short jumpers.
    if (rules == Rules::English) {
        return false;
    }
    for (Mask k = p.kingsOf(side); k; k &= k - 1) {
        if (flyingKingCanJump(p, side, lowest(k))) {
            return true;
        }
    }
    return false;
}

bool hasCapture(const Position& p, Rules rules) {
    return hasCapture(p, rules, p.toMove);
}

// Stops at the first move found. A flying king that can move at all can move one square, so its
// neighbours are enough under both rules.
bool hasMove(const Position& p, Rules rules) {
    if (hasCapture(p, rules)) {
        return true;
    }
    const int side = p.toMove;
    const Mask empty = p.empty();
    for (Mask men = p.men(side); men; men &= men - 1) {
        const int s = lowest(men);
        for (int d : kForward[side]) {
            const int t = kGeometry.step[s][d];
            if (t >= 0 && (empty & bit(t))) {
                return true;
            }
        }
    }
    for (Mask kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int s = lowest(kings);
        for (int d = 0; d < 4; ++d) {
            const int t = kGeometry.step[s][d];
            if (t >= 0 && (empty & bit(t))) {
                return true;
            }
        }
    }
    return false;
}

void generateMoves(const Position& p, Rules rules, MoveList& out) {
    generateMoves(p, rules, out, hasCapture(p, rules));
}

Mask capturers(const Position& p, Rules rules) {
    const int side = p.toMove;
    const Mask jumpers = shortJumpers(p, rules, side);
    if (rules == Rules::English) {
        return jumpers;
    }
    Mask flying = 0;
    for (Mask kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int s = lowest(kings);
        if (flyingKingCanJump(p, side, s)) {
            flying |= bit(s);
        }
    }
    return (jumpers & p.men(side)) | flying;
}

// Empties the list first. The mask may be too wide, since a piece without a jump adds nothing, but
// a missing bit loses the captures of that piece.
void generateCaptures(const Position& p, Rules rules, Mask capturers, MoveList& out) {
    out.count = 0;
    CaptureGenerator captures(p, rules, out);
    const int side = p.toMove;
    for (Mask men = p.men(side) & capturers; men; men &= men - 1) {
        captures.fromMan(lowest(men));
    }
    for (Mask kings = p.kingsOf(side) & capturers; kings; kings &= kings - 1) {
        captures.fromKing(lowest(kings));
    }
}

// mustCapture has to be what hasCapture gives for p: false with a capture on the board would list
// plain moves, and true without one leaves the list empty.
void generateMoves(const Position& p, Rules rules, MoveList& out, bool mustCapture) {
    if (mustCapture) {
        generateCaptures(p, rules, capturers(p, rules), out);
        return;
    }
    out.count = 0;
    generatePlain(p, rules, out);
}

namespace {

// Each level fills its own list, because the loop still reads it while deeper levels generate.
// lists needs depth entries, and depth must be at least 1.
std::uint64_t perftBelow(const Position& p, Rules rules, int depth, MoveList* lists) {
    MoveList& list = lists[0];
    generateMoves(p, rules, list);
    // On the last level the moves are the leaves, so they are counted without being played.
    if (depth == 1) {
        return static_cast<std::uint64_t>(list.count);
    }
    std::uint64_t total = 0;
    for (int k = 0; k < list.count; ++k) {
        total += perftBelow(afterMove(p, list.moves[k]), rules, depth - 1, lists + 1);
    }
    return total;
}

}  // namespace

std::uint64_t perft(const Position& p, Rules rules, int depth) {
    if (depth <= 0) {
        return 1;
    }
    constexpr int kMaxPerftDepth = 64;
    // Kept per thread, so that the lists neither take up stack nor are shared between threads. A
    // depth above 64 is counted as 64.
    static thread_local MoveList lists[kMaxPerftDepth];
    return perftBelow(p, rules, depth < kMaxPerftDepth ? depth : kMaxPerftDepth, lists);
}

}  // namespace strong
