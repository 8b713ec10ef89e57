// The positions the fast search works on: 32 piece codes in square-number
// order, seen by the side to move (always side 2), with their keys and the
// square sets the search asks about.
#ifndef CHECKERS_ENGINE_SEARCH_POSITION_H
#define CHECKERS_ENGINE_SEARCH_POSITION_H

#include <cstdint>

#include "core/board.h"
#include "core/checkers.h"
#include "core/reply_view.h"

struct SearchPosition {
    std::uint8_t square[Checkers::kSquares];
};

namespace search_position {

namespace detail {

constexpr std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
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
inline constexpr Zobrist kZobrist;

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
            of[s] = draughts::indexOfSquare(s);
            square[of[s]] = s;
        }
        for (int s = 0; s < Checkers::kSquares; ++s) {
            for (int d = 0; d < 4; ++d) {
                neighbour[s][d] = square[of[s] + draughts::kDirections[d]];
            }
        }
    }
};
inline constexpr SquareIndex kIndex;

// Square sets as 32-bit masks over the square numbers. Rows alternate in how
// their squares line up with the next row's, so a diagonal step is one of two
// shifts depending on the row.
constexpr std::uint32_t kEvenRows = 0x0F0F0F0Fu;
constexpr std::uint32_t kOddRows = 0xF0F0F0F0u;
constexpr std::uint32_t kLeftColumn = 0x11111111u;
constexpr std::uint32_t kRightColumn = 0x88888888u;

// The squares one step toward square 0's row, along -6 and -5.
inline std::uint32_t stepsUp(std::uint32_t from) {
    return ((from & kEvenRows) >> 4) | ((from & kOddRows & ~kLeftColumn) >> 5) |
           ((from & kEvenRows & ~kRightColumn) >> 3) | ((from & kOddRows) >> 4);
}

// The same along +5 and +6.
inline std::uint32_t stepsDown(std::uint32_t from) {
    return ((from & kEvenRows) << 4) | ((from & kOddRows & ~kLeftColumn) << 3) |
           ((from & kEvenRows & ~kRightColumn) << 5) | ((from & kOddRows) << 4);
}

}  // namespace detail

inline int neighbour(int square, int direction) {
    return detail::kIndex.neighbour[square][direction];
}

inline std::uint64_t mix(std::uint64_t value) {
    return detail::splitMix(value);
}

inline std::uint64_t squareKey(int square, int code) {
    return detail::kZobrist.key[square][code & 7];
}

inline std::uint64_t keyOf(std::uint64_t rulesKey, const SearchPosition& position) {
    std::uint64_t key = rulesKey;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        key ^= detail::kZobrist.key[s][position.square[s] & 7];
    }
    return key;
}

inline void place(const SearchPosition& position, int* board) {
    for (int row = 0; row < draughts::kRows; ++row) {
        int* to = board + draughts::kRowStart[row];
        const std::uint8_t* from = position.square + draughts::kSquaresPerRow * row;
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = from[3];
    }
}

inline void copyFrom(const int* board, std::uint8_t* squares) {
    for (int row = 0; row < draughts::kRows; ++row) {
        const int* from = board + draughts::kRowStart[row];
        std::uint8_t* to = squares + draughts::kSquaresPerRow * row;
        to[0] = static_cast<std::uint8_t>(from[0]);
        to[1] = static_cast<std::uint8_t>(from[1]);
        to[2] = static_cast<std::uint8_t>(from[2]);
        to[3] = static_cast<std::uint8_t>(from[3]);
    }
}

inline void turnedFrom(const int* board, bool capture, SearchPosition& position) {
    const std::uint8_t* swap = draughts::colourSwap(capture);
    for (int row = 0; row < draughts::kRows; ++row) {
        std::uint8_t* to = position.square + draughts::kSquaresPerRow * row;
        const int* from = board + draughts::kRowStart[draughts::kRows - 1 - row];
        to[0] = swap[from[3] & 7];
        to[1] = swap[from[2] & 7];
        to[2] = swap[from[1] & 7];
        to[3] = swap[from[0] & 7];
    }
}

inline std::uint64_t turnedWithKey(const std::uint8_t* after, bool capture, std::uint64_t rulesKey,
                                   SearchPosition& position) {
    const std::uint8_t* swap = draughts::colourSwap(capture);
    std::uint64_t key = rulesKey;
    for (int s = 0; s < Checkers::kSquares; s += draughts::kSquaresPerRow) {
        const std::uint8_t* from = after + Checkers::kSquares - draughts::kSquaresPerRow - s;
        std::uint8_t* to = position.square + s;
        to[0] = swap[from[3] & 7];
        to[1] = swap[from[2] & 7];
        to[2] = swap[from[1] & 7];
        to[3] = swap[from[0] & 7];
        key ^= detail::kZobrist.key[s][to[0]] ^ detail::kZobrist.key[s + 1][to[1]] ^
               detail::kZobrist.key[s + 2][to[2]] ^ detail::kZobrist.key[s + 3][to[3]];
    }
    return key;
}

inline bool hasTwoSquares(std::uint32_t squares) {
    return (squares & (squares - 1)) != 0;
}

inline int lowestBit(std::uint64_t bits) {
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

inline std::uint32_t opponentSteps(const SearchPosition& position) {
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
    return (detail::stepsUp(men | kings) | detail::stepsDown(kings)) & free;
}

}  // namespace search_position

#endif
