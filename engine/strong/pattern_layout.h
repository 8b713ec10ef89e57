// The terms of the learned evaluation and where their weights stand.
//
// The board is read through thirteen regions of eight squares: the seven
// pairs of neighbouring rows, and the left and right halves of rows 0-3, 2-5
// and 4-7 (two squares of each row: the lower two bits of a row's four). A
// region's men make a number in base 3 (0 empty or a king, 1 a man of side 1,
// 2 a man of side 2; the lowest square the lowest digit), 3^8 configurations a
// region. Kings are weighed by square; men and kings are counted; the side to
// move has a term of its own. Two terms say what a count cannot: that a side
// has kings and the other none (the first king is worth more than the next),
// and that only one side has a king on the long diagonal, which decides many
// endings of flying kings. Every weight has an opening and an ending value,
// mixed by the number of pieces left.
//
// Side 2's view is side 1's with the board turned (square s to 31 - s) and
// the colours swapped: a term of side 1 has its mirror term of side 2 with
// the opposite sign, so that the value of a position and of its turned copy
// are opposite by construction.
#ifndef CHECKERS_ENGINE_STRONG_PATTERN_LAYOUT_H
#define CHECKERS_ENGINE_STRONG_PATTERN_LAYOUT_H

#include <cstdint>

#include "strong/board_names.h"

namespace strong {
namespace patterns {

constexpr int kRegions = 13;
constexpr int kRowPairs = 7;
constexpr int kSquaresPerRegion = 8;
constexpr int kConfigurations = 6561;  // 3^8
constexpr int kKingSquares = 32;
// Per phase: the regions, the kings by square, then the scalar terms.
constexpr int kKingBase = kRegions * kConfigurations;
constexpr int kManTerm = kKingBase + kKingSquares;
constexpr int kKingTerm = kManTerm + 1;
constexpr int kTempoTerm = kKingTerm + 1;
constexpr int kKingLeadTerm = kTempoTerm + 1;
constexpr int kLongDiagonalTerm = kKingLeadTerm + 1;
constexpr int kWeightsPerPhase = kLongDiagonalTerm + 1;
constexpr int kPhases = 2;  // opening, ending
constexpr int kWeightCount = kPhases * kWeightsPerPhase;
// Phase weight: the pieces on the board, at most this many.
constexpr int kFullPhase = 24;

// Region r's eight squares of a mask as the low byte, lowest square first.
inline unsigned regionBits(Mask m, int r) {
    if (r < kRowPairs) {
        return (m >> (4 * r)) & 0xffu;
    }
    const int q = r - kRowPairs;  // rows 0-3, 2-5, 4-7; left then right half
    Mask x = (m >> (4 * (2 * (q / 2)) + 2 * (q % 2))) & 0x3333u;
    x = (x | (x >> 2)) & 0x0f0fu;
    return (x | (x >> 4)) & 0xffu;
}

// The region that holds the turned squares of region r.
constexpr int mirrorRegion(int r) {
    return r < kRowPairs ? kRowPairs - 1 - r : kRowPairs + (5 - (r - kRowPairs));
}

// The base-3 number of each byte's set bits (digit 1 at every set bit).
struct TernaryTable {
    std::uint16_t of[256];
    constexpr TernaryTable() : of() {
        for (int b = 0; b < 256; ++b) {
            int value = 0;
            int power = 1;
            for (int k = 0; k < 8; ++k) {
                value += (b >> k & 1) * power;
                power *= 3;
            }
            of[b] = static_cast<std::uint16_t>(value);
        }
    }
};
inline constexpr TernaryTable kTernary{};

inline int regionIndex(const Position& p, int r) {
    const Mask men1 = p.pieces[kSide1] & ~p.kings;
    const Mask men2 = p.pieces[kSide2] & ~p.kings;
    return kTernary.of[regionBits(men1, r)] + 2 * kTernary.of[regionBits(men2, r)];
}

// The configuration of the turned region: digits in reverse order, colours swapped.
inline int mirrorIndex(int index) {
    int mirrored = 0;
    for (int k = 0; k < kSquaresPerRegion; ++k) {
        const int digit = index % 3;
        index /= 3;
        mirrored = mirrored * 3 + (digit == 0 ? 0 : 3 - digit);
    }
    return mirrored;
}

// +1 when side 1 has kings among `squares` and side 2 none, -1 the reverse,
// else 0.
inline int soleKings(const Position& p, Mask squares) {
    return static_cast<int>((p.kingsOf(kSide1) & squares) != 0) -
           static_cast<int>((p.kingsOf(kSide2) & squares) != 0);
}

// The coefficient of kKingLeadTerm: only one side has kings.
inline int kingLead(const Position& p) {
    return soleKings(p, ~Mask{0});
}

// The coefficient of kLongDiagonalTerm: only one side has a king on the long
// diagonal (a1-h8, which the turned board maps onto itself).
inline int longDiagonalHold(const Position& p) {
    return soleKings(p, board::kLongDiagonal);
}

// Whether the learned terms judge a position: men on both sides. The endings
// of kings alone are left to the hand-written rules.
inline bool learnedCovers(const Position& p) {
    return (p.pieces[kSide1] & ~p.kings) != 0 && (p.pieces[kSide2] & ~p.kings) != 0;
}

}  // namespace patterns
}  // namespace strong

#endif
