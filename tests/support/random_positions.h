// Random positions for the strong search's tests: pieces scattered at random
// (men never on their own crowning row), and positions reached by random play.
#ifndef CHECKERS_TESTS_RANDOM_POSITIONS_H
#define CHECKERS_TESTS_RANDOM_POSITIONS_H

#include <random>

#include "board/movegen.h"

namespace random_positions {

inline board::Position scattered(std::mt19937& rng, int maxPerSide, int kingPercent) {
    board::Position p;
    std::uniform_int_distribution<int> count(1, maxPerSide);
    std::uniform_int_distribution<int> square(0, 31);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int side = 0; side < 2; ++side) {
        const int pieces = count(rng);
        for (int placed = 0; placed < pieces;) {
            const int s = square(rng);
            if (p.occupied() & board::bit(s)) {
                continue;
            }
            const bool king = percent(rng) < kingPercent;
            if (!king && (board::crowningRow(side) & board::bit(s))) {
                continue;
            }
            p.pieces[side] |= board::bit(s);
            if (king) {
                p.kings |= board::bit(s);
            }
            ++placed;
        }
    }
    p.toMove = percent(rng) < 50 ? board::kSide1 : board::kSide2;
    return p;
}

// Up to `plies` random moves from the initial position; stops early where the
// side to move has none.
inline board::Position played(std::mt19937& rng, board::Rules rules, int plies) {
    board::Position p = board::initialPosition();
    board::MoveList list;
    for (int k = 0; k < plies; ++k) {
        board::generateMoves(p, rules, list);
        if (list.count == 0) {
            break;
        }
        p = board::afterMove(p, list.moves[rng() % static_cast<unsigned>(list.count)]);
    }
    return p;
}

}  // namespace random_positions

#endif
