/*
 * Numbers the placements of one material from 0 to size() - 1 and turns the numbers back into
 * positions. The constructor lays out consecutive blocks, one for each pair of back-row men
 * counts. Inside a block the index is a mixed-radix number whose six digits are colex ranks of
 * piece sets. indexOf() packs the digits and positionAt() unpacks them in reverse, so both must
 * use the same radices, the same digit order and the same sets of available squares.
 */
#include "endgame/slice.h"

#include <cassert>

namespace endgame {

namespace {

constexpr Mask kOurBackRow = 0xf0000000u;    // squares 28-31
constexpr Mask kTheirBackRow = 0x0000000fu;  // squares 0-3
constexpr Mask kMiddle = 0x0ffffff0u;        // squares 4-27, where both sides' men stand

// Pascal's triangle for up to 32 squares and 6 pieces, built at compile time. Entries with k > n
// come out as zero, which makes impossible placements count as none.
struct Binomials {
    std::uint64_t c[33][7] = {};
    constexpr Binomials() {
        for (int n = 0; n <= 32; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 6; ++k) {
                c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
            }
        }
    }
};
constexpr Binomials kBinomials;

std::uint64_t choose(int n, int k) {
    // k is checked because the table has columns only up to 6; n is not checked against its upper
    // limit of 32.
    return k < 0 || n < 0 || k > 6 ? 0 : kBinomials.c[n][k];
}

int popcount(Mask m) {
    return __builtin_popcount(m);
}

// The colex rank of `set` among the subsets of its size of `within`.
std::uint64_t rankOf(Mask set, Mask within) {
    // Members are taken from the lowest up, the k-th adding choose(its position in `within`, k).
    // For squares 1 and 3 within squares 0-3 that is choose(1, 1) + choose(3, 2) = 1 + 3 = 4.
    std::uint64_t rank = 0;
    int k = 1;
    for (Mask m = set; m != 0; m &= m - 1, ++k) {
        // The lowest set bit less one masks the squares below it. Counting only those in `within`
        // gives the member's position there, whatever gaps `within` has.
        const Mask below = (m & (~m + 1)) - 1;
        rank += choose(popcount(within & below), k);
    }
    return rank;
}

// The k-subset of `within` with the colex rank.
Mask subsetAt(std::uint64_t rank, int k, Mask within) {
    Mask set = 0;
    int n = popcount(within);
    for (; k > 0; --k) {
        // Members are found from the highest down, each at the largest position whose binomial
        // still fits the rank. Rank 4 with k = 2 in squares 0-3 takes position 3 (choose(3, 2) =
        // 3), leaving rank 1, which takes position 1. The search starts at k - 1 because the k - 1
        // members still to come need that many positions below.
        int r = k - 1;
        while (r + 1 < n && choose(r + 1, k) <= rank) {
            ++r;
        }
        rank -= choose(r, k);
        n = r;
        // Dropping the r lowest squares leaves the member at position r as the lowest bit.
        Mask m = within;
        for (int i = 0; i < r; ++i) {
            m &= m - 1;
        }
        set |= m & (~m + 1);
    }
    return set;
}

// The number of choices for each digit of an index within a block, the most significant first.
struct Radix {
    std::uint64_t ourBack, ourMiddle, theirBack, theirMiddle, ourKings, theirKings;
};

// Each count allows for the pieces placed before it: their middle men have the 24 middle squares
// less ours, and kings take any square free of men, the back rows included. Back-row men need no
// such allowance, since the other side's men cannot stand there.
Radix radixOf(const Material& m, int ourBack, int theirBack) {
    const int ourMiddle = m.ourMen - ourBack;
    const int theirMiddle = m.theirMen - theirBack;
    const int free = 32 - m.ourMen - m.theirMen;
    return {choose(4, ourBack),       choose(24, ourMiddle),
            choose(4, theirBack),     choose(24 - ourMiddle, theirMiddle),
            choose(free, m.ourKings), choose(free - m.ourKings, m.theirKings)};
}

std::uint64_t product(const Radix& r) {
    return r.ourBack * r.ourMiddle * r.theirBack * r.theirMiddle * r.ourKings * r.theirKings;
}

}  // namespace

bool Material::valid() const {
    const int ours = ourMen + ourKings;
    const int theirs = theirMen + theirKings;
    return ourMen >= 0 && ourKings >= 0 && theirMen >= 0 && theirKings >= 0 && ours > 0 &&
           theirs > 0 && ours <= kMaxSidePieces && theirs <= kMaxSidePieces &&
           pieces() <= kMaxPieces;
}

std::string Material::name() const {
    return std::to_string(ourMen) + "m" + std::to_string(ourKings) + "k-" +
           std::to_string(theirMen) + "m" + std::to_string(theirKings) + "k";
}

bool parseMaterial(const std::string& name, Material& m) {
    // A valid side has at most five pieces, so each count is one digit and the letters stand at
    // fixed places.
    if (name.size() != 9 || name[1] != 'm' || name[3] != 'k' || name[4] != '-' || name[6] != 'm' ||
        name[8] != 'k') {
        return false;
    }
    for (const std::size_t i : {0, 2, 5, 7}) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
    }
    m = {name[0] - '0', name[2] - '0', name[5] - '0', name[7] - '0'};
    return m.valid();
}

bool reachable(const Material& from, const Material& m) {
    // Men and totals are compared, not kings, because crowning adds a king: 2m0k may become 1m1k,
    // with 1 <= 2 men and 2 <= 2 pieces. The swapped comparison below covers positions where the
    // other side is to move.
    const auto below = [](const Material& a, const Material& b) {
        return a.ourMen <= b.ourMen && a.ourMen + a.ourKings <= b.ourMen + b.ourKings &&
               a.theirMen <= b.theirMen && a.theirMen + a.theirKings <= b.theirMen + b.theirKings;
    };
    return below(m, from) || below(m.swapped(), from);
}

Material materialOf(const Position& p) {
    const Position n = normalised(p);
    return {popcount(n.men(0)), popcount(n.kingsOf(0)), popcount(n.men(1)), popcount(n.kingsOf(1))};
}

SliceIndex::SliceIndex(const Material& material) : material_(material) {
    for (int ob = 0; ob <= kMaxSidePieces; ++ob) {
        for (int tb = 0; tb <= kMaxSidePieces; ++tb) {
            // Pairs with more back-row men than the material has keep size zero. For 1m0k-0m1k the
            // block with no man at home holds 24 * 31 = 744 placements and the other 4 * 31 = 124,
            // together 868.
            blockStart_[ob][tb] = size_;
            if (ob <= material.ourMen && tb <= material.theirMen) {
                blockSize_[ob][tb] = product(radixOf(material, ob, tb));
                size_ += blockSize_[ob][tb];
            }
        }
    }
}

std::uint64_t SliceIndex::indexOf(const Position& p) const {
    // The caller normalises first. The men must also match the material and stand off their
    // crowning rows, since a man there would be in neither the back-row nor the middle mask and
    // would drop out of the index.
    assert(p.toMove == board::kSide1);
    const Mask ourMen = p.men(0);
    const Mask theirMen = p.men(1);
    const Mask ourBackMen = ourMen & kOurBackRow;
    const Mask theirBackMen = theirMen & kTheirBackRow;
    const int ob = popcount(ourBackMen);
    const int tb = popcount(theirBackMen);
    const Radix r = radixOf(material_, ob, tb);
    const Mask ourMiddleMen = ourMen & kMiddle;
    const Mask freeOfMen = ~(ourMen | theirMen);
    // Each step multiplies by the radix of the digit it is about to add, so the first digit, our
    // back-row men, weighs the most and their kings the least.
    std::uint64_t index = rankOf(ourBackMen, kOurBackRow);
    index = index * r.ourMiddle + rankOf(ourMiddleMen, kMiddle);
    index = index * r.theirBack + rankOf(theirBackMen, kTheirBackRow);
    index = index * r.theirMiddle + rankOf(theirMen & kMiddle, kMiddle & ~ourMiddleMen);
    index = index * r.ourKings + rankOf(p.kingsOf(0), freeOfMen);
    index = index * r.theirKings + rankOf(p.kingsOf(1), freeOfMen & ~p.kingsOf(0));
    return blockStart(ob, tb) + index;
}

Position SliceIndex::positionAt(std::uint64_t index) const {
    int ob = 0;
    int tb = 0;
    for (int o = 0; o <= material_.ourMen; ++o) {
        for (int t = 0; t <= material_.theirMen; ++t) {
            // The subtraction is unsigned: an index before the block wraps to a huge number, so
            // one comparison tests both ends. Empty blocks match nothing, and an index below
            // size() matches exactly one block.
            if (index - blockStart(o, t) < blockSize_[o][t]) {
                ob = o;
                tb = t;
            }
        }
    }
    const Radix r = radixOf(material_, ob, tb);
    std::uint64_t rest = index - blockStart(ob, tb);
    // The digits come off least significant first, the reverse of indexOf(). The top digit is what
    // remains after the last division and needs no remainder.
    const std::uint64_t theirKingsRank = rest % r.theirKings;
    rest /= r.theirKings;
    const std::uint64_t ourKingsRank = rest % r.ourKings;
    rest /= r.ourKings;
    const std::uint64_t theirMiddleRank = rest % r.theirMiddle;
    rest /= r.theirMiddle;
    const std::uint64_t theirBackRank = rest % r.theirBack;
    rest /= r.theirBack;
    const std::uint64_t ourMiddleRank = rest % r.ourMiddle;
    const std::uint64_t ourBackRank = rest / r.ourMiddle;

    // Our middle men are placed before theirs, and all men before the kings, because each rank
    // counts only squares left by the earlier groups.
    const Mask ourMiddleMen = subsetAt(ourMiddleRank, material_.ourMen - ob, kMiddle);
    const Mask ourMen = subsetAt(ourBackRank, ob, kOurBackRow) | ourMiddleMen;
    const Mask theirMen =
        subsetAt(theirBackRank, tb, kTheirBackRow) |
        subsetAt(theirMiddleRank, material_.theirMen - tb, kMiddle & ~ourMiddleMen);
    const Mask freeOfMen = ~(ourMen | theirMen);
    const Mask ourKings = subsetAt(ourKingsRank, material_.ourKings, freeOfMen);
    const Mask theirKings = subsetAt(theirKingsRank, material_.theirKings, freeOfMen & ~ourKings);
    Position p;
    p.pieces[0] = ourMen | ourKings;
    p.pieces[1] = theirMen | theirKings;
    p.kings = ourKings | theirKings;
    p.toMove = board::kSide1;
    return p;
}

}  // namespace endgame
