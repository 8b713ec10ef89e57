/*
 * Builds a book sorted by position key and picks moves from it. The constructor fills two parallel
 * vectors, and find searches the keys and returns the entry at the same index. choose starts from
 * find, keeps the stored moves that the move generator also yields, and draws one of those close
 * to the best value.
 */
#include "book/opening_book.h"

#include <algorithm>
#include <numeric>

#include "board/random.h"
#include "board/zobrist.h"

namespace book {

OpeningBook::OpeningBook(board::Rules rules, std::vector<BookEntry> entries) : rules_(rules) {
    std::vector<std::uint64_t> keys;
    keys.reserve(entries.size());
    for (const BookEntry& entry : entries) {
        keys.push_back(board::kZobrist.of(entry.position));
    }
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that of two entries of one position the first is kept.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t k : order) {
        bool seen = false;
        // Keys arrive in ascending order, so entries sharing this key can only be at the tail. The
        // comparison uses entries_, as the earlier ones have been moved out of entries.
        for (std::size_t j = keys_.size(); j > 0 && keys_[j - 1] == keys[k] && !seen; --j) {
            seen = entries_[j - 1].position == entries[k].position;
        }
        if (!seen) {
            keys_.push_back(keys[k]);
            entries_.push_back(std::move(entries[k]));
        }
    }
}

const BookEntry* OpeningBook::find(const board::Position& position) const {
    const std::uint64_t key = board::kZobrist.of(position);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    for (; it != keys_.end() && *it == key; ++it) {
        const BookEntry& entry = entries_[static_cast<std::size_t>(it - keys_.begin())];
        if (entry.position == position) {
            return &entry;
        }
    }
    return nullptr;
}

bool OpeningBook::choose(const board::Position& position, board::Rules rules, std::uint64_t seed,
                         int margin, BookChoice& out) const {
    if (rules != rules_) {
        return false;
    }
    const BookEntry* entry = find(position);
    if (entry == nullptr) {
        return false;
    }
    board::MoveList legal;
    board::generateMoves(position, rules, legal);
    BookChoice candidates[board::kMaxMoves];
    int count = 0;
    int best = 0;
    for (const BookMove& bookMove : entry->moves) {
        for (const board::Move& move : legal) {
            if (bookMove.matches(move) && count < board::kMaxMoves) {
                candidates[count++] = BookChoice{move, bookMove.value};
                // The first match sets best outright; starting from 0 would be wrong when every
                // value is negative.
                best = count == 1 ? bookMove.value : std::max(best, bookMove.value);
                break;
            }
        }
    }
    if (count == 0) {
        return false;
    }
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        // With a best of 40 and a margin of 10, values from 30 up stay. A negative margin counts
        // as 0, so the best move always stays and kept is at least 1 for the modulo below.
        if (candidates[k].value >= best - std::max(margin, 0)) {
            candidates[kept++] = candidates[k];
        }
    }
    std::uint64_t state = seed ^ 0x6a09e667f3bcc909ull;
    out = candidates[board::splitMix64(state) % static_cast<std::uint64_t>(kept)];
    return true;
}

}  // namespace book
