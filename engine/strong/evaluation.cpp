#include "strong/evaluation.h"

#include <algorithm>
#include <cstdlib>

namespace strong {

namespace {

struct Weights {
    int kingOpening;  // a king's worth with the board full
    int kingEnding;   // and with few pieces left
    int advance[8];   // a man by rows advanced from its own back row
    int backRank[4];  // a man at home by its back-row rank (0 the single corner)
    int centreMan;
    int centreKing;
    int longDiagonalKing;
    int doubleDiagonalKing;
    int kingMobility;  // a square a king can move to
    int trappedKing;
    int runaway;  // a man with a free way to crowning, at most
    int tradeDown;
};

constexpr Weights kRussian{
    300, 330, {0, 2, 4, 7, 11, 16, 24, 0}, {6, 10, 10, 4}, 8, 6, 22, 8, 2, 40, 180, 3,
};
constexpr Weights kEnglish{
    135, 150, {0, 1, 2, 4, 7, 11, 16, 0}, {5, 12, 5, 12}, 7, 8, 0, 4, 3, 30, 90, 3,
};

int popcount(Mask m) {
    return countBits(m);
}

struct SideCounts {
    int men;
    int kings;
};

// Rows still to go for a man of `side` on square s.
int rowsToGo(const BoardGeometry& g, int side, int s) {
    return side == kSide1 ? g.row[s] : 7 - g.row[s];
}

int flyingKingMoves(const BoardGeometry& g, int s, Mask occupied) {
    int moves = 0;
    for (int d = 0; d < 4; ++d) {
        const Mask ray = g.ray[s][d];
        const Mask inWay = ray & occupied;
        if (inWay == 0) {
            moves += countBits(ray);
            continue;
        }
        const int nearest = d >= 2 ? __builtin_ctz(inWay) : 31 - __builtin_clz(inWay);
        moves += countBits(ray & ~(g.ray[nearest][d] | bit(nearest)));
    }
    return moves;
}

int shortKingMoves(int s, Mask occupied) {
    int moves = 0;
    for (int d = 0; d < 4; ++d) {
        const int t = neighbour(s, d);
        moves += t >= 0 && !(occupied & bit(t));
    }
    return moves;
}

// What the men of a byte of a side's mask (two rows) add up to, packed in one
// word so that four lookups give all three: their advance, how many stand in
// the centre, how many there are.
constexpr int kCentreShift = 16;
constexpr int kCountShift = 24;

struct MenSum {
    std::uint32_t packed;

    int advance() const { return static_cast<int>(packed & 0xffffu); }
    int centre() const { return static_cast<int>((packed >> kCentreShift) & 0xffu); }
    int count() const { return static_cast<int>(packed >> kCountShift); }
};

// The per-square parts of the men's terms.
struct SquareTables {
    int rowAdvance[2][8];
    std::uint32_t menOfByte[2][4][256];  // by the byte's place in the mask
    int backRow[2][16];    // by the four squares of the side's back row, lowest square first
    Mask nearCrowning[2];  // three rows or fewer to go

    explicit SquareTables(const Weights& w) : rowAdvance(), menOfByte(), backRow(), nearCrowning() {
        const BoardGeometry& g = geometry();
        for (int side = 0; side < 2; ++side) {
            for (int s = 0; s < 32; ++s) {
                const int toGo = rowsToGo(g, side, s);
                rowAdvance[side][s / 4] = w.advance[7 - toGo];
                if (toGo <= 3) {
                    nearCrowning[side] |= bit(s);
                }
            }
        }
        for (int side = 0; side < 2; ++side) {
            for (int place = 0; place < 4; ++place) {
                for (int filling = 0; filling < 256; ++filling) {
                    for (int k = 0; k < 8; ++k) {
                        const int s = 8 * place + k;
                        if (filling & (1 << k)) {
                            const bool centre = (g.centre & bit(s)) != 0;
                            menOfByte[side][place][filling] +=
                                static_cast<std::uint32_t>(rowAdvance[side][s / 4]) +
                                (std::uint32_t{centre} << kCentreShift) +
                                (std::uint32_t{1} << kCountShift);
                        }
                    }
                }
            }
        }
        for (int side = 0; side < 2; ++side) {
            const int first = side == kSide1 ? 28 : 0;
            for (int filling = 0; filling < 16; ++filling) {
                for (int k = 0; k < 4; ++k) {
                    if (filling & (1 << k)) {
                        backRow[side][filling] += w.backRank[g.backRank[first + k]];
                    }
                }
            }
        }
    }
};

const SquareTables& tables(Rules rules) {
    static const SquareTables russian(kRussian);
    static const SquareTables english(kEnglish);
    return rules == Rules::Russian ? russian : english;
}

MenSum menSum(const SquareTables& t, int side, Mask men) {
    const auto& bytes = t.menOfByte[side];
    return {bytes[0][men & 0xffu] + bytes[1][(men >> 8) & 0xffu] + bytes[2][(men >> 16) & 0xffu] +
            bytes[3][men >> 24]};
}

// The terms of one side that do not depend on the other's material.
inline int sideTerms(const Position& p, Rules rules, const Weights& w, const BoardGeometry& g,
                     const SquareTables& t, int side, MenSum sum, int phase) {
    const int other = 1 - side;
    const Mask empty = p.empty();
    const bool opponentHasKings = p.kingsOf(other) != 0;
    const bool opponentHasMen = p.men(other) != 0;
    int score = 0;
    const Mask men = p.men(side);
    score += sum.centre() * w.centreMan;
    // Advancing matters more as the board empties.
    score += sum.advance() * (24 - phase) / 16;
    if (opponentHasMen) {
        // The back row is one four-bit row of the mask: a table of its sixteen fillings.
        const int shift = other == kSide1 ? 0 : 28;
        score += t.backRow[side][(men >> shift) & 0xfu] * phase / 24;
    }
    // Nothing of the opponent's ahead: a runaway when no king can catch it.
    for (Mask m = men & t.nearCrowning[side]; m; m &= m - 1) {
        const int s = __builtin_ctz(m);
        if ((g.forwardCone[side][s] & p.pieces[other]) == 0) {
            const int bonus = w.runaway * (8 - rowsToGo(g, side, s)) / 8;
            score += opponentHasKings ? bonus / 4 : bonus;
        }
    }
    for (Mask k = p.kingsOf(side); k; k &= k - 1) {
        const int s = __builtin_ctz(k);
        const int moves =
            rules == Rules::English ? shortKingMoves(s, ~empty) : flyingKingMoves(g, s, ~empty);
        score += moves * w.kingMobility;
        if (moves == 0) {
            score -= w.trappedKing;
        }
        if (g.centre & bit(s)) {
            score += w.centreKing;
        }
        if (g.longDiagonal & bit(s)) {
            score += w.longDiagonalKing;
        }
        if (g.doubleDiagonal & bit(s)) {
            score += w.doubleDiagonalKing;
        }
    }
    return score;
}

// Endings the material alone misjudges, from side 1's view; `scale` in
// sixteenths of the rest of the value.
int endingTerms(const Position& p, Rules rules, const SideCounts c[2], int& scale) {
    const BoardGeometry& g = geometry();
    scale = 16;
    int score = 0;
    const int total = c[0].men + c[0].kings + c[1].men + c[1].kings;
    for (int strong = 0; strong < 2; ++strong) {
        const int weak = 1 - strong;
        const int sign = strong == kSide1 ? 1 : -1;
        const int strongPieces = c[strong].men + c[strong].kings;
        const int weakPieces = c[weak].men + c[weak].kings;
        if (weakPieces == 1 && c[weak].kings == 1) {
            const int lone = __builtin_ctz(p.kingsOf(weak));
            if (rules == Rules::Russian) {
                if (c[strong].kings < 3 && c[strong].men == 0) {
                    scale = 0;  // two kings cannot catch a flying king
                    return 0;
                }
                if (c[strong].kings >= 3) {
                    if (p.kingsOf(strong) & g.longDiagonal) {
                        score += sign * 250;  // the main road taken: the triangle wins
                    } else if (g.longDiagonal & bit(lone)) {
                        if (strongPieces <= 3) {
                            scale = 1;  // the lone king holds the main road
                        }
                    }
                }
            } else if (c[strong].kings >= 1 && strongPieces >= 2) {
                // English: the lone king is driven out of the double corner and caught.
                int near = 0;
                for (Mask k = p.kingsOf(strong); k; k &= k - 1) {
                    near += g.distance(__builtin_ctz(k), lone);
                }
                score -= sign * 4 * near;
                if (g.doubleCorners & bit(lone)) {
                    score -= sign * 20;
                }
            }
            if (rules == Rules::English && strongPieces == 1) {
                scale = 0;
                return 0;
            }
        }
        // The stronger side seeks the opponent's kings and trades; the
        // weaker one keeps to a double corner.
        if (rules == Rules::English && strongPieces > weakPieces && c[weak].kings > 0 &&
            c[weak].men == 0 && c[strong].kings > 0) {
            for (Mask k = p.kingsOf(weak); k; k &= k - 1) {
                const int s = __builtin_ctz(k);
                if (g.doubleCorners & bit(s)) {
                    score -= sign * 12;
                }
                int nearest = 8;
                for (Mask h = p.kingsOf(strong); h; h &= h - 1) {
                    nearest = std::min(nearest, g.distance(__builtin_ctz(h), s));
                }
                score -= sign * 3 * nearest;
            }
        }
    }
    // English, equal numbers: the side to move with an odd count of pieces
    // in its system has the move (the opposition).
    const int pieces1 = c[0].men + c[0].kings;
    if (rules == Rules::English && pieces1 == c[1].men + c[1].kings && total <= 8) {
        const bool hasTheMove = countBits(p.occupied() & g.system[p.toMove]) % 2 == 1;
        const int sign = (p.toMove == kSide1) == hasTheMove ? 1 : -1;
        score += sign * 12;
    }
    if (rules == Rules::Russian && c[0].kings > 0 && c[1].kings > 0 && total <= 7) {
        const int diff = std::abs(c[0].men + c[0].kings - c[1].men - c[1].kings);
        if (diff <= 1) {
            scale = std::min(scale, 4);  // kings on both sides: rarely won
        }
    }
    return score;
}

}  // namespace

namespace {

// One body a rule set, so that every test of the rules inside is settled when it is compiled.
template <Rules R>
int evaluateUnder(const Position& p) {
    constexpr Rules rules = R;
    const Weights& w = rules == Rules::Russian ? kRussian : kEnglish;
    static const SquareTables& t = tables(rules);
    const MenSum men[2] = {menSum(t, kSide1, p.men(kSide1)), menSum(t, kSide2, p.men(kSide2))};
    SideCounts c[2];
    for (int side = 0; side < 2; ++side) {
        const Mask kings = p.kingsOf(side);
        c[side] = {men[side].count(), kings != 0 ? popcount(kings) : 0};
    }
    const int total = c[0].men + c[0].kings + c[1].men + c[1].kings;
    const int phase = std::min(total, 24);  // 24 the full board, 0 the bare one
    const int king = w.kingEnding + (w.kingOpening - w.kingEnding) * phase / 24;
    const int material[2] = {c[0].men * kManValue + c[0].kings * king,
                             c[1].men * kManValue + c[1].kings * king};
    int score = material[0] - material[1];
    // Ahead, trade down; behind, keep pieces on.
    score += (material[0] - material[1]) * (24 - phase) * w.tradeDown / (24 * 10);
    static const BoardGeometry& g = geometry();
    score += sideTerms(p, rules, w, g, t, kSide1, men[0], phase) -
             sideTerms(p, rules, w, g, t, kSide2, men[1], phase);
    // The endings' terms need a side without men, kings on both sides and
    // few pieces, or an English ending where the move counts.
    const bool ending = c[0].men == 0 || c[1].men == 0 ||
                        (total <= 7 && c[0].kings && c[1].kings) ||
                        (rules == Rules::English && total <= 8);
    if (ending) {
        int scale = 16;
        score += endingTerms(p, rules, c, scale);
        score = score * scale / 16;
    }
    return p.toMove == kSide1 ? score : -score;
}

}  // namespace

int evaluate(const Position& p, Rules rules) {
    return rules == Rules::Russian ? evaluateUnder<Rules::Russian>(p)
                                   : evaluateUnder<Rules::English>(p);
}

}  // namespace strong
