/*
 * Keeps search results in buckets of two, the low bits of a key picking the bucket and the full
 * key confirming a match. Until startSearch has run with allocate set, lookup finds nothing and
 * store drops what it is given. Each search advances a generation that store consults when it
 * chooses what to overwrite.
 */
#include "search/transposition_table.h"

#include <algorithm>

TranspositionTable::TranspositionTable(std::size_t entries)
    : entries_(std::max<std::size_t>(entries, 2)) {
    // 100 entries become 32 buckets, so 64 entries; a power of two lets a mask of the key serve as
    // the index.
    std::size_t buckets = 1;
    while (buckets * 2 <= entries_ / 2) {
        buckets *= 2;
    }
    entries_ = buckets * 2;
}

void TranspositionTable::startSearch(bool allocate) {
    if (table_.empty() && allocate) {
        table_.assign(entries_, Entry{});
    }
    ++generation_;
}

const TranspositionTable::Entry* TranspositionTable::lookup(std::uint64_t key, int depthLeft,
                                                            int& bestMove) const {
    if (table_.empty()) {
        return nullptr;
    }
    const Entry* bucket = &table_[(key & (entries_ / 2 - 1)) * 2];
    const Entry* found = nullptr;
    for (int k = 0; k < 2; ++k) {
        const Entry& entry = bucket[k];
        if (entry.key != key || entry.depthLeft == 0) {
            continue;
        }
        if (entry.depthLeft == depthLeft) {
            found = &entry;
            bestMove = entry.bestMove;
        } else if (found == nullptr && bestMove == kNoMove) {
            // Another depth's move only fills a bestMove passed in as kNoMove; an exact-depth hit
            // in the second slot still overrides it.
            bestMove = entry.bestMove;
        }
    }
    return found;
}

void TranspositionTable::store(std::uint64_t key, int depthLeft, int value, int bound,
                               int bestMove) {
    if (table_.empty() || depthLeft > std::numeric_limits<std::uint8_t>::max() ||
        value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return;
    }
    Entry* bucket = &table_[(key & (entries_ / 2 - 1)) * 2];
    // Slot 1 is the fallback: depth 6 leaves this search's depth 9 in slot 0 alone, but replaces
    // it once a new search has started. Testing slot 1 for the same key and depth first keeps that
    // pair from being held twice.
    Entry* slot = &bucket[1];
    if (bucket[1].key == key && bucket[1].depthLeft == depthLeft) {
        slot = &bucket[1];
    } else if ((bucket[0].key == key && bucket[0].depthLeft == depthLeft) ||
               depthLeft >= bucket[0].depthLeft || bucket[0].generation != generation_) {
        slot = &bucket[0];
    }
    *slot = Entry{key,
                  static_cast<std::int16_t>(value),
                  static_cast<std::uint8_t>(depthLeft),
                  static_cast<std::uint8_t>(bound),
                  static_cast<std::uint16_t>(bestMove),
                  generation_};
}
