// The strong search's transposition table: a power-of-two number of
// two-entry buckets, allocated once; an entry is replaced by a deeper search
// of another position or by any search of a newer one.
//
// The threads of one search share the table without locks: an entry is two
// relaxed atomic words, the data and the key exclusive-ored with the data, so
// that an entry half written by one thread while another reads it decodes to
// a key that matches no position and is taken for another position's.
#ifndef CHECKERS_ENGINE_STRONG_TRANSPOSITION_TABLE_H
#define CHECKERS_ENGINE_STRONG_TRANSPOSITION_TABLE_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace strong {

enum class Bound : std::uint8_t { None = 0, Upper = 1, Lower = 2, Exact = 3 };

// An entry as find() reads it: a copy, which no other thread changes.
struct TableEntry {
    std::uint64_t key = 0;
    std::int16_t value = 0;
    std::int8_t depth = 0;
    Bound bound = Bound::None;
    std::uint8_t age = 0;
    std::uint8_t moveFrom = 0xff;  // the best move, 0xff for none
    std::uint8_t moveTo = 0xff;
};

class TranspositionTable {
  public:
    // The largest power-of-two entry count within `megabytes`.
    explicit TranspositionTable(std::size_t megabytes);
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // clear() and newSearch() only while no search runs.
    void clear();
    // A new search: older entries give way first.
    void newSearch() { age_ = static_cast<std::uint8_t>(age_ + 1); }

    // The key's entry into `entry`; false when the table has none.
    bool find(std::uint64_t key, TableEntry& entry) const;
    // Asks the memory for a key's bucket ahead of its find().
    void prefetch(std::uint64_t key) const {
        __builtin_prefetch(&slots_[static_cast<std::size_t>(key) & mask_]);
    }
    void store(std::uint64_t key, int value, int depth, Bound bound, int moveFrom, int moveTo);

    std::size_t entryCount() const { return count_; }

  private:
    struct Slot {
        std::atomic<std::uint64_t> check;  // the key ^ data
        std::atomic<std::uint64_t> data;
    };
    static TableEntry decode(const Slot& slot);

    Slot* slots_ = nullptr;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;  // of the bucket's first entry
    std::uint8_t age_ = 0;
};

}  // namespace strong

#endif
