// The fast search's transposition table: two entries a bucket, one kept for
// the deeper search, one always replaced. A node's value depends only on its
// position and the plies left, so entries stay valid from one search to the
// next.
#ifndef CHECKERS_ENGINE_TRANSPOSITION_TABLE_H
#define CHECKERS_ENGINE_TRANSPOSITION_TABLE_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class TranspositionTable {
  public:
    enum Bound : std::uint8_t { kExact, kLower, kUpper };
    static constexpr std::uint16_t kNoMove = std::numeric_limits<std::uint16_t>::max();

    // One node's result, 16 bytes: the full key (a different position in the
    // same bucket never matches), the value and whether it is exact or a
    // bound, the plies it was searched to (0: empty), the place of its best
    // move in the generation order (kNoMove: none), and the search that
    // stored it, so that a new search may replace what older ones kept.
    struct Entry {
        std::uint64_t key;
        std::int16_t value;
        std::uint8_t depthLeft;
        std::uint8_t bound;
        std::uint16_t bestMove;
        std::uint16_t generation;
    };
    static_assert(sizeof(Entry) == 16, "an entry is 16 bytes; a bucket of two is 32");

    // Rounded down to whole buckets of two, a power of two of them.
    explicit TranspositionTable(std::size_t entries);

    // Starts a search: allocates the entries on the first call that asks for
    // them, and ages what earlier searches stored.
    void startSearch(bool allocate);

    // The entry for the key searched to exactly depthLeft, or null. bestMove
    // receives the best move of such an entry, else of another depth's entry
    // for the key, and is left as it was otherwise.
    const Entry* lookup(std::uint64_t key, int depthLeft, int& bestMove) const;
    // Values and depths that do not fit an entry are not stored.
    void store(std::uint64_t key, int depthLeft, int value, int bound, int bestMove);

    // What a fail-soft search proved about a node from the window it was given.
    static Bound boundOf(int value, int alpha, int beta) {
        if (value <= alpha) {
            return kUpper;
        }
        return value >= beta ? kLower : kExact;
    }

  private:
    std::size_t entries_;
    std::vector<Entry> table_;
    std::uint16_t generation_ = 0;
};

#endif
