// The board's steps as tables and as whole-mask shifts, and the test for a
// capture that every node of the search makes; movegen.cpp builds the moves
// from the same tables.
#ifndef CHECKERS_ENGINE_BOARD_STEPS_H
#define CHECKERS_ENGINE_BOARD_STEPS_H

#include <cstdint>

#include "board/position.h"

namespace board {

namespace steps {

struct Geometry {
    std::int8_t step[32][4];
    // The square behind the neighbour, where a man's jump lands.
    std::int8_t jump[32][4];
    // The squares of each diagonal ray, nearest first.
    Mask ray[32][4];
    // The squares next to a square with a square behind them: where a piece a man could jump
    // stands.
    Mask jumpable[32];
    // The direction from a square to its neighbour, by the neighbour (-1 for no neighbour).
    std::int8_t directionTo[32][32];

    constexpr Geometry() : step(), jump(), ray(), jumpable(), directionTo() {
        // The eight rows of four dark squares: row r holds squares 4r to 4r + 3,
        // on the odd columns of the even rows and the even columns of the odd ones.
        constexpr int kRowStep[4] = {-1, -1, 1, 1};
        constexpr int kColumnStep[4] = {-1, 1, -1, 1};
        for (int s = 0; s < 32; ++s) {
            const int row = s / 4;
            const int column = 2 * (s % 4) + (row % 2 == 0 ? 1 : 0);
            for (int d = 0; d < 4; ++d) {
                const int r = row + kRowStep[d];
                const int c = column + kColumnStep[d];
                step[s][d] = static_cast<std::int8_t>(
                    r >= 0 && r < 8 && c >= 0 && c < 8 ? 4 * r + c / 2 : -1);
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
        for (int s = 0; s < 32; ++s) {
            for (int t = 0; t < 32; ++t) {
                directionTo[s][t] = -1;
            }
            for (int d = 0; d < 4; ++d) {
                if (step[s][d] >= 0) {
                    directionTo[s][step[s][d]] = static_cast<std::int8_t>(d);
                }
            }
        }
    }
};

inline constexpr Geometry kGeometry{};

// A whole direction's steps as shifts: the squares of each of the two offsets
// a direction has (one for even rows, one for odd ones).
struct DirectionShifts {
    int offset[4][2];
    Mask from[4][2];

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

inline constexpr DirectionShifts kShifts{};

template <int Offset>
constexpr Mask shiftBy(Mask m) {
    if constexpr (Offset >= 0) {
        return m << Offset;
    } else {
        return m >> -Offset;
    }
}

// The squares one step along D from the squares of m.
template <int D>
constexpr Mask stepAll(Mask m) {
    return shiftBy<kShifts.offset[D][0]>(m & kShifts.from[D][0]) |
           shiftBy<kShifts.offset[D][1]>(m & kShifts.from[D][1]);
}

constexpr int opposite(int d) {
    return 3 - d;
}

// The two directions across a diagonal, in the order a route tries them: the
// order of the rule engines' direction loops, so that routes come out alike.
constexpr int kAcross[4][2] = {{1, 2}, {0, 3}, {0, 3}, {1, 2}};

inline int lowest(Mask m) {
    return __builtin_ctz(m);
}

// The forward directions of a side's men.
constexpr int kForward[2][2] = {{0, 1}, {2, 3}};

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

template <int D>
constexpr Mask jumpersAlong(Mask movers, Mask opponents, Mask empty) {
    constexpr int kBack = opposite(D);
    constexpr Mask kStarts = jumpStarts<D>();
    return movers & kStarts & stepAll<kBack>(opponents) & shiftBy<-kJumpOffset<D>>(empty);
}

// The pieces that can make a short jump now: men (forward only in English)
// and English kings.
inline Mask shortJumpers(const Position& p, Rules rules, int side) {
    const Mask opponents = p.pieces[1 - side];
    const Mask empty = p.empty();
    const Mask men = p.men(side);
    if (rules == Rules::Russian) {
        return jumpersAlong<0>(men, opponents, empty) | jumpersAlong<1>(men, opponents, empty) |
               jumpersAlong<2>(men, opponents, empty) | jumpersAlong<3>(men, opponents, empty);
    }
    const Mask kings = p.kingsOf(side);
    const Mask up = side == kSide1 ? p.pieces[side] : kings;
    const Mask down = side == kSide1 ? kings : p.pieces[side];
    return jumpersAlong<0>(up, opponents, empty) | jumpersAlong<1>(up, opponents, empty) |
           jumpersAlong<2>(down, opponents, empty) | jumpersAlong<3>(down, opponents, empty);
}

inline bool flyingKingCanJump(const Position& p, int side, int s) {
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

}  // namespace steps

// The pieces of the side to move that can capture now.
inline Mask capturers(const Position& p, Rules rules) {
    const int side = p.toMove;
    const Mask jumpers = steps::shortJumpers(p, rules, side);
    if (rules == Rules::English) {
        return jumpers;
    }
    Mask flying = 0;
    for (Mask kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int s = steps::lowest(kings);
        if (steps::flyingKingCanJump(p, side, s)) {
            flying |= bit(s);
        }
    }
    return (jumpers & p.men(side)) | flying;
}

}  // namespace board

#endif
