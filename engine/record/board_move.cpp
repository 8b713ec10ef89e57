/*
 * Restates a board move in the game record's terms and finds it in a list of legal moves. The
 * board keeps captured pieces as a set of bits, so the order of taking is recovered by walking the
 * route again.
 */
#include "record/board_move.h"

#include "core/board_adapter.h"

LegalMove toLegalMove(const board::Position& before, const board::Move& move) {
    LegalMove legal;
    legal.from = move.from;
    legal.crowns = move.crowns != 0;
    int at = move.from;
    for (int k = 0; k < move.landings; ++k) {
        const int landing = move.path[k];
        legal.path.push_back(landing);
        if (move.isCapture()) {
            for (int d = 0; d < 4; ++d) {
                int taken = -1;
                int s = board::neighbour(at, d);
                // Walks each diagonal from the last stop until the landing or the edge, noting a
                // captured piece on the way. Only a direction that reaches the landing counts, so
                // pieces taken by other jumps are not mixed in.
                for (; s >= 0 && s != landing; s = board::neighbour(s, d)) {
                    if (move.captured & board::bit(s)) {
                        taken = s;
                    }
                }
                if (s == landing && taken >= 0) {
                    legal.captured.push_back(taken);
                    break;
                }
            }
        }
        at = landing;
    }
    legal.after = board::afterMove(before, move);
    return legal;
}

int findRecordMove(const std::vector<LegalMove>& all, const board::Position& position,
                   const board::Move& move) {
    const LegalMove wanted = toLegalMove(position, move);
    int samePosition = -1;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].after != wanted.after) {
            continue;
        }
        if (all[k].from == wanted.from && all[k].path == wanted.path) {
            return static_cast<int>(k);
        }
        // Remembers the first entry with the same outcome but searches on, since the exact route
        // may come later.
        if (samePosition < 0) {
            samePosition = static_cast<int>(k);
        }
    }
    return samePosition;
}
