/*
 * Keeps search results by position key in one block that the constructor allocates and the
 * destructor frees. A key's low bits pick a pair of neighbouring entries, and find() and store()
 * look at those two alone, so another key of the same pair can push a result out. A hit needs the
 * full key to match, and store() weighs the two by depth and by the age that newSearch() advances.
 */
#include "strong/transposition_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace strong {

TranspositionTable::TranspositionTable(std::size_t megabytes) {
    const std::size_t bytes = std::max<std::size_t>(megabytes, 1) * 1024 * 1024;
    std::size_t count = 2;
    // At 16 bytes an entry, 1 MB gives 65536 entries and a mask of 65534.
    while (count * 2 * sizeof(TableEntry) <= bytes) {
        count *= 2;
    }
    // Aligned to large pages and asked to use them where the system can: a
    // probe then seldom misses the address cache as well as the data cache.
    constexpr std::size_t kLargePage = 2 * 1024 * 1024;
    const std::size_t size =
        (count * sizeof(TableEntry) + kLargePage - 1) / kLargePage * kLargePage;
    void* memory = std::aligned_alloc(kLargePage, size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    entries_ = static_cast<TableEntry*>(memory);
    count_ = count;
    // Bit 0 is dropped so that a bucket starts at an even index and its second entry stays inside
    // the table.
    mask_ = (count - 1) & ~std::size_t{1};
    clear();
}

TranspositionTable::~TranspositionTable() {
    std::free(entries_);
}

void TranspositionTable::clear() {
    std::fill(entries_, entries_ + count_, TableEntry{});
    age_ = 0;
}

const TableEntry* TranspositionTable::find(std::uint64_t key) const {
    const TableEntry* bucket = &entries_[static_cast<std::size_t>(key) & mask_];
    for (int k = 0; k < 2; ++k) {
        if (bucket[k].key == key && bucket[k].bound != Bound::None) {
            return &bucket[k];
        }
    }
    return nullptr;
}

void TranspositionTable::store(std::uint64_t key, int value, int depth, Bound bound, int moveFrom,
                               int moveTo) {
    TableEntry* bucket = &entries_[static_cast<std::size_t>(key) & mask_];
    TableEntry* slot = nullptr;
    for (int k = 0; k < 2; ++k) {
        if (bucket[k].key == key) {
            slot = &bucket[k];
        }
    }
    if (slot == nullptr) {
        // The shallower or older of the two gives way.
        auto worth = [this](const TableEntry& e) {
            // Depth 12 from an earlier search counts as 4 and yields to depth 5 of this one; an
            // empty entry yields first.
            return e.bound == Bound::None ? -1000 : e.depth - 8 * (e.age != age_);
        };
        slot = worth(bucket[0]) <= worth(bucket[1]) ? &bucket[0] : &bucket[1];
    } else if (depth < slot->depth - 2 && slot->age == age_ && bound != Bound::Exact) {
        return;  // keep the deeper result of this very position
    }
    // A result without a move keeps the one stored for this key, so this has to run before the key
    // is overwritten.
    if (moveFrom == 0xff && slot->key == key) {
        moveFrom = slot->moveFrom;
        moveTo = slot->moveTo;
    }
    slot->key = key;
    slot->value = static_cast<std::int16_t>(value);
    slot->depth = static_cast<std::int8_t>(std::clamp(depth, -100, 127));
    slot->bound = bound;
    slot->age = age_;
    slot->moveFrom = static_cast<std::uint8_t>(moveFrom);
    slot->moveTo = static_cast<std::uint8_t>(moveTo);
}

}  // namespace strong
