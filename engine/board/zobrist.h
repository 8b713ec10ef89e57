// Position keys for the transposition table and repetitions: one random word
// a piece kind and square, and one for side 2 to move.
#ifndef CHECKERS_ENGINE_BOARD_ZOBRIST_H
#define CHECKERS_ENGINE_BOARD_ZOBRIST_H

#include <cstdint>

#include "board/movegen.h"
#include "board/random.h"

namespace board {

class Zobrist {
  public:
    constexpr Zobrist() : piece_(), side2_(0) {
        std::uint64_t state = 0x9e3779b97f4a7c15ull;
        for (auto& kind : piece_) {
            for (std::uint64_t& key : kind) {
                key = splitMix64(state);
            }
        }
        side2_ = splitMix64(state);
    }

    // kind: 0 side 1's man, 1 side 1's king, 2 side 2's man, 3 side 2's king.
    constexpr std::uint64_t piece(int kind, int square) const { return piece_[kind][square]; }
    constexpr std::uint64_t side2() const { return side2_; }

    std::uint64_t of(const Position& p) const {
        std::uint64_t key = p.toMove == kSide2 ? side2_ : 0;
        for (int side = 0; side < 2; ++side) {
            for (Mask m = p.men(side); m; m &= m - 1) {
                key ^= piece_[2 * side][__builtin_ctz(m)];
            }
            for (Mask m = p.kingsOf(side); m; m &= m - 1) {
                key ^= piece_[2 * side + 1][__builtin_ctz(m)];
            }
        }
        return key;
    }

    // The key after a move, from the key before it.
    std::uint64_t after(std::uint64_t key, const Position& p, const Move& m) const {
        const int side = p.toMove;
        const bool wasKing = (p.kings & bit(m.from)) != 0;
        key ^= piece_[2 * side + (wasKing ? 1 : 0)][m.from];
        key ^= piece_[2 * side + (wasKing || m.crowns ? 1 : 0)][m.to];
        const int other = 1 - side;
        for (Mask c = m.captured; c; c &= c - 1) {
            const int s = __builtin_ctz(c);
            key ^= piece_[2 * other + ((p.kings & bit(s)) ? 1 : 0)][s];
        }
        return key ^ side2_;
    }

  private:
    std::uint64_t piece_[4][32];
    std::uint64_t side2_;
};

inline constexpr Zobrist kZobrist{};

}  // namespace board

#endif
