/*
 * Finds a search move in the record's list by the board it leaves, preferring the entry with the
 * same start and path, since several capture routes can end in one position.
 */
#include "strong/record_move.h"

#include "strong/search.h"

namespace strong {

int findRecordMove(const std::vector<LegalMove>& all, const Position& position, const Move& move) {
    const LegalMove wanted = toLegalMove(position, move);
    int samePosition = -1;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].after != wanted.after) {
            continue;
        }
        if (all[k].from == wanted.from && all[k].path == wanted.path) {
            return static_cast<int>(k);
        }
        if (samePosition < 0) {
            samePosition = static_cast<int>(k);
        }
    }
    return samePosition;
}

}  // namespace strong
