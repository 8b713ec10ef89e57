/*
 * Turns a position into a list of moves. hasCapture decides between two paths: captures go through
 * CaptureGenerator, a depth-first search from each capturing piece, while plain steps of men and
 * English kings are made by shifting whole masks and flying kings slide square by square. Both
 * paths append to the caller's MoveList, whose count is reset before either starts. perft runs
 * generateMoves and afterMove recursively to count move sequences.
 */
#include "board/movegen.h"

namespace board {

namespace {

using namespace steps;

// Searches the capture routes of one piece at a time. begin sets the state for a piece; each jump
// then adds to captured_ and path_, recurses, and takes both back, so that sibling routes start
// from the same state. A route is emitted only when the search finds no further jump.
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
        // The piece has left its starting square, so it may pass over or land there again. Pieces
        // taken stay in blockers_ and keep blocking.
        blockers_ = occupied_ & ~bit(square);
    }

    bool takeable(int square) const {
        return square >= 0 && ((opponents_ & ~captured_) & bit(square)) != 0;
    }
    // The neighbours of a square ahead of a man of the side to move.
    Mask forwardOf(int square) const {
        const int a = kGeometry.step[square][kForward[side_][0]];
        const int b = kGeometry.step[square][kForward[side_][1]];
        return (a >= 0 ? bit(a) : 0) | (b >= 0 ? bit(b) : 0);
    }
    bool free(int square) const { return square >= 0 && (blockers_ & bit(square)) == 0; }

    // Short jumps: every man, and English kings.
    bool manJumps(int square) {
        // Returning false makes the caller emit the route at twelve landings, which is as many as
        // Move::path holds.
        if (length_ == kMaxLandings) {
            return false;  // only a position with more pieces than a side has gets here
        }
        Mask targets = kGeometry.jumpable[square] & opponents_ & ~captured_;
        if (!king_ && rules_ == Rules::English) {
            targets &= forwardOf(square);
        }
        bool any = false;
        // Most routes end at once: nothing left to take next to the piece.
        for (; targets; targets &= targets - 1) {
            const int over = lowest(targets);
            const int landing = kGeometry.jump[square][kGeometry.directionTo[square][over]];
            if (!free(landing)) {
                continue;
            }
            any = true;
            captured_ |= bit(over);
            path_[length_++] = static_cast<std::uint8_t>(landing);
            // Under Russian rules a man that lands here searches on as a king in all four
            // directions; the way back is shut by the piece just taken. king_ stays set during
            // emit so that the move counts as crowning, then is cleared for the next target.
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
            // The call stands before || any, so that a success in one direction does not skip the
            // others.
            any = flyingJump(square, d) || any;
        }
        return any;
    }

    // Takes the nearest piece along d if it is an untaken opponent with a free square behind it,
    // then tries every landing square for a continuation. True means that a jump was made and its
    // routes were passed to emit, here or deeper.
    bool flyingJump(int square, int d) {
        if (length_ == kMaxLandings) {
            return false;  // as in manJumps
        }
        const Mask ray = kGeometry.ray[square][d];
        const Mask inWay = ray & blockers_;
        // __builtin_clz is undefined for zero, so an empty ray must return first.
        if (inWay == 0) {
            return false;
        }
        // The nearest piece on the ray: the lowest bit going down, the highest going up.
        const int over = d >= 2 ? lowest(inWay) : 31 - __builtin_clz(inWay);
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
        for (int s = first; free(s); s = kGeometry.step[s][d]) {
            last = s;
            path_[length_++] = static_cast<std::uint8_t>(s);
            more = flyingJump(s, kAcross[d][0]) || more;
            more = flyingJump(s, kAcross[d][1]) || more;
            --length_;
        }
        // Every landing square sees the same next piece straight on, so only the farthest is
        // searched, which yields one route instead of several.
        path_[length_++] = static_cast<std::uint8_t>(last);
        more = flyingJump(last, d) || more;
        --length_;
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

    void emit(int to) {
        // king_ covers a man that crowned in mid-capture and ended elsewhere, the row test an
        // English man that stops on the crowning row. A piece that began as a king gets 0.
        const std::uint8_t crowns = !startedKing_ && (king_ || (crowningRow(side_) & bit(to)));
        // Routes with the same start, end, captured set and crowning leave the same position, so
        // the first found stays and later ones are dropped whatever their path.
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
    Mask blockers_ = 0;
    Mask captured_ = 0;
    std::uint8_t from_ = 0;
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

// The plain steps along D of the pieces of `movers`, one of the direction's
// two offsets at a time (a whole set of steps is one shift).
template <int D, int K>
void addStepsAlong(Mask movers, Mask empty, Mask crowning, MoveList& out) {
    constexpr int kOffset = kShifts.offset[D][K];
    // Each bit left is a landing square, and the square it came from is found by taking the offset
    // off again: with an offset of -4, landing on 9 means a step from 13.
    for (Mask to = shiftBy<kOffset>(movers & kShifts.from[D][K]) & empty; to; to &= to - 1) {
        const int t = lowest(to);
        addPlain(out, t - kOffset, t, (crowning & bit(t)) != 0);
    }
}

template <int D>
void addSteps(Mask movers, Mask empty, Mask crowning, MoveList& out) {
    addStepsAlong<D, 0>(movers, empty, crowning, out);
    addStepsAlong<D, 1>(movers, empty, crowning, out);
}

void generatePlain(const Position& p, Rules rules, MoveList& out) {
    const int side = p.toMove;
    const Mask empty = p.empty();
    const Mask men = p.men(side);
    const Mask kings = p.kingsOf(side);
    const Mask crowning = crowningRow(side);
    if (side == kSide1) {
        addSteps<0>(men, empty, crowning, out);
        addSteps<1>(men, empty, crowning, out);
    } else {
        addSteps<2>(men, empty, crowning, out);
        addSteps<3>(men, empty, crowning, out);
    }
    if (kings == 0) {
        return;
    }
    // The crowning mask is 0 for kings, so none of their moves is marked as crowning.
    if (rules == Rules::English) {
        // English kings step as men do, in all four directions.
        addSteps<0>(kings, empty, 0, out);
        addSteps<1>(kings, empty, 0, out);
        addSteps<2>(kings, empty, 0, out);
        addSteps<3>(kings, empty, 0, out);
        return;
    }
    for (Mask k = kings; k; k &= k - 1) {
        const int s = lowest(k);
        for (int d = 0; d < 4; ++d) {
            for (int t = kGeometry.step[s][d]; t >= 0 && (empty & bit(t));
                 t = kGeometry.step[t][d]) {
                addPlain(out, s, t, false);
            }
        }
    }
}

}  // namespace

// shortJumpers must cover English kings as well as men, since an empty result ends the English
// case; Russian kings are then tested one by one.
bool hasCapture(const Position& p, Rules rules, int side) {
    if (shortJumpers(p, rules, side) != 0) {
        return true;
    }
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
    // One step is enough for flying kings too: a slide of any length starts with a free neighbour.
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

// mustCapture has to match the position: true without a capture gives an empty list, false with
// one gives plain moves that the rules forbid.
void generateMoves(const Position& p, Rules rules, MoveList& out, bool mustCapture) {
    if (mustCapture) {
        generateCaptures(p, rules, capturers(p, rules), out);
        return;
    }
    out.count = 0;
    generatePlain(p, rules, out);
}

namespace {

// Needs a depth of at least 1 and one list for each remaining ply: lists[0] is this node's and
// lists + 1 goes to its children, so the list being looped over survives the recursion. At depth 1
// the moves are counted without being played.
std::uint64_t perftBelow(const Position& p, Rules rules, int depth, MoveList* lists) {
    MoveList& list = lists[0];
    generateMoves(p, rules, list);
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
    // A deeper request is cut to 64, the number of lists. Static storage keeps 64 * 192 = 12288
    // moves off the stack, and thread_local gives each thread its own.
    constexpr int kMaxPerftDepth = 64;
    static thread_local MoveList lists[kMaxPerftDepth];
    return perftBelow(p, rules, depth < kMaxPerftDepth ? depth : kMaxPerftDepth, lists);
}

}  // namespace board
