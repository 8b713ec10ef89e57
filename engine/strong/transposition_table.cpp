/*
 * Keeps search results by position key in a fixed array of two-slot buckets that several threads
 * can read and write without locks. A result is packed into one 64-bit word, and the word beside
 * it holds the key XORed with that data. Reading undoes the XOR, so a slot caught half-written by
 * another thread yields a wrong key and, bar a rare chance match, counts as a miss. Storing
 * decodes both slots of the bucket first, to choose which to overwrite.
 */
#include "strong/transposition_table.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace strong {

namespace {

// The data word: value, depth, bound, age and the move, a byte or two each.
std::uint64_t pack(int value, int depth, Bound bound, std::uint8_t age, int moveFrom, int moveTo) {
    // The unsigned casts stop a negative number's sign bits from spilling into the fields above:
    // -5 is kept as 0xfffb, and decode() casts it back to -5.
    return std::uint64_t{static_cast<std::uint16_t>(value)} |
           std::uint64_t{static_cast<std::uint8_t>(depth)} << 16 |
           std::uint64_t{static_cast<std::uint8_t>(bound)} << 24 | std::uint64_t{age} << 32 |
           std::uint64_t{static_cast<std::uint8_t>(moveFrom)} << 40 |
           std::uint64_t{static_cast<std::uint8_t>(moveTo)} << 48;
}

}  // namespace

TranspositionTable::TranspositionTable(std::size_t megabytes) {
    static_assert(sizeof(Slot) == 16, "two entries a 32-byte bucket");
    const std::size_t bytes = std::max<std::size_t>(megabytes, 1) * 1024 * 1024;
    std::size_t count = 2;
    // The count stays a power of two, as the mask needs; 1 megabyte gives 65536 slots.
    while (count * 2 * sizeof(Slot) <= bytes) {
        count *= 2;
    }
    // Aligned to large pages and asked to use them where the system can: a
    // probe then seldom misses the address cache as well as the data cache.
    constexpr std::size_t kLargePage = 2 * 1024 * 1024;
    // aligned_alloc wants a multiple of the alignment, so a 1-megabyte table takes 2 megabytes.
    const std::size_t size = (count * sizeof(Slot) + kLargePage - 1) / kLargePage * kLargePage;
    void* memory = std::aligned_alloc(kLargePage, size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    slots_ = static_cast<Slot*>(memory);
    std::uninitialized_default_construct_n(slots_, count);
    count_ = count;
    // The cleared low bit makes every index even, the first slot of a bucket.
    mask_ = (count - 1) & ~std::size_t{1};
    clear();
}

TranspositionTable::~TranspositionTable() {
    std::destroy_n(slots_, count_);
    std::free(slots_);
}

void TranspositionTable::clear() {
    for (std::size_t k = 0; k < count_; ++k) {
        slots_[k].check.store(0, std::memory_order_relaxed);
        slots_[k].data.store(0, std::memory_order_relaxed);
    }
    age_ = 0;
}

TableEntry TranspositionTable::decode(const Slot& slot) {
    const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
    TableEntry entry;
    entry.key = slot.check.load(std::memory_order_relaxed) ^ data;
    entry.value = static_cast<std::int16_t>(data & 0xffff);
    entry.depth = static_cast<std::int8_t>((data >> 16) & 0xff);
    entry.bound = static_cast<Bound>((data >> 24) & 0xff);
    entry.age = static_cast<std::uint8_t>((data >> 32) & 0xff);
    entry.moveFrom = static_cast<std::uint8_t>((data >> 40) & 0xff);
    entry.moveTo = static_cast<std::uint8_t>((data >> 48) & 0xff);
    return entry;
}

bool TranspositionTable::find(std::uint64_t key, TableEntry& entry) const {
    const Slot* bucket = &slots_[static_cast<std::size_t>(key) & mask_];
    for (int k = 0; k < 2; ++k) {
        const TableEntry read = decode(bucket[k]);
        // A zeroed slot decodes to key 0, so a matching key alone does not prove a stored result.
        if (read.key == key && read.bound != Bound::None) {
            entry = read;
            return true;
        }
    }
    return false;
}

void TranspositionTable::store(std::uint64_t key, int value, int depth, Bound bound, int moveFrom,
                               int moveTo) {
    Slot* bucket = &slots_[static_cast<std::size_t>(key) & mask_];
    const TableEntry held[2] = {decode(bucket[0]), decode(bucket[1])};
    int slot = -1;
    for (int k = 0; k < 2; ++k) {
        if (held[k].key == key) {
            slot = k;
        }
    }
    if (slot < 0) {
        // The shallower or older of the two gives way.
        auto worth = [this](const TableEntry& e) {
            // An entry of another age loses 8 plies: depth 12 then counts as 4 and gives way
            // before a current depth 5.
            return e.bound == Bound::None ? -1000 : e.depth - 8 * (e.age != age_);
        };
        // Against a current depth 10, an inexact depth 7 is dropped but 8 overwrites.
        slot = worth(held[0]) <= worth(held[1]) ? 0 : 1;
    } else if (depth < held[slot].depth - 2 && held[slot].age == age_ && bound != Bound::Exact) {
        return;  // keep the deeper result of this very position
    }
    // 0xff means no move came with this result, so the one already known for the position is kept.
    if (moveFrom == 0xff && held[slot].key == key) {
        moveFrom = held[slot].moveFrom;
        moveTo = held[slot].moveTo;
    }
    const std::uint64_t data =
        pack(value, std::clamp(depth, -100, 127), bound, age_, moveFrom, moveTo);
    bucket[slot].check.store(key ^ data, std::memory_order_relaxed);
    bucket[slot].data.store(data, std::memory_order_relaxed);
}

}  // namespace strong
