/*
 * Evaluates a position with a small integer network of two hidden layers, and reads and writes its
 * weights file. The constructor clamps the 32-bit weights and keeps the second layer twice, row by
 * row for plainValue and in pairs for the AVX2 code. Both ways start from activeInputs, add up the
 * first-layer columns of the inputs that are on, clamp, and go through the second layer to one
 * output. vectorValue falls back on plainValue where AVX2 cannot be used.
 */
#include "strong/network.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "strong/binary_words.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CHECKERS_NETWORK_AVX2 1
#endif

namespace strong {

namespace {

using namespace network;
using binary::fnv1a;
using binary::get32;
using binary::put32;

constexpr char kMagic[4] = {'C', 'K', 'N', 'N'};
constexpr std::uint32_t kVersion = 1;
// The magic, the version, the rules and three layer sizes: 24 bytes.
constexpr std::size_t kHeaderBytes = 4 + 5 * 4;
constexpr std::size_t kFileBytes = kHeaderBytes + 4 * kWeightCount + 4;
const std::uint32_t kSizes[] = {kInputs, kHidden1, kHidden2};

std::uint32_t rulesCode(Rules rules) {
    return rules == Rules::Russian ? 0 : 1;
}

int clampActivation(std::int32_t x) {
    return std::clamp<std::int32_t>(x, 0, kActivationOne);
}

}  // namespace

namespace network {

// Lists the inputs that are 1: one for each piece, and one more when kSide1 is to move. out needs
// room for them all, kMaxActive in the callers here. The other inputs are 0, so the first layer
// has only these columns to add.
int activeInputs(const Position& p, int* out) {
    int n = 0;
    for (int side = 0; side < 2; ++side) {
        for (Mask m = p.pieces[side]; m; m &= m - 1) {
            const int square = __builtin_ctz(m);
            out[n++] = pieceInput(square, side, (p.kings >> square & 1) != 0);
        }
    }
    if (p.toMove == kSide1) {
        out[n++] = kSideToMoveInput;
    }
    return n;
}

}  // namespace network

std::string encodeNetwork(const NetworkWeights& weights) {
    std::string bytes(kMagic, sizeof kMagic);
    put32(bytes, kVersion);
    put32(bytes, rulesCode(weights.rules));
    for (std::uint32_t size : kSizes) {
        put32(bytes, size);
    }
    // Missing values are written as 0 and surplus ones left out, so the length comes out as
    // kFileBytes either way.
    for (std::size_t k = 0; k < static_cast<std::size_t>(kWeightCount); ++k) {
        put32(bytes, static_cast<std::uint32_t>(k < weights.values.size() ? weights.values[k] : 0));
    }
    put32(bytes, fnv1a(bytes.data(), bytes.size()));
    return bytes;
}

// The order of the checks matters: the header's length before its fields are read, up to byte 23,
// and the exact size before the checksum at the end. out is written only after all have passed.
bool decodeNetwork(const std::string& bytes, Rules rules, NetworkWeights& out, std::string& error) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a network file";
        return false;
    }
    if (get32(bytes, 4) != kVersion) {
        error = "network of version " + std::to_string(get32(bytes, 4)) + ", not " +
                std::to_string(kVersion);
        return false;
    }
    if (get32(bytes, 8) != rulesCode(rules)) {
        error = "network of the other rules";
        return false;
    }
    for (std::size_t k = 0; k < sizeof kSizes / sizeof kSizes[0]; ++k) {
        if (get32(bytes, 12 + 4 * k) != kSizes[k]) {
            error = "network of other layers";
            return false;
        }
    }
    if (bytes.size() != kFileBytes) {
        error = "network file of " + std::to_string(bytes.size()) + " bytes, not " +
                std::to_string(kFileBytes);
        return false;
    }
    if (get32(bytes, kFileBytes - 4) != fnv1a(bytes.data(), kFileBytes - 4)) {
        error = "network file damaged (checksum)";
        return false;
    }
    out.rules = rules;
    out.values.resize(kWeightCount);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kWeightCount); ++k) {
        out.values[k] = static_cast<std::int32_t>(get32(bytes, kHeaderBytes + 4 * k));
    }
    return true;
}

bool readNetworkFile(const std::string& path, Rules rules, NetworkWeights& out,
                     std::string& error) {
    std::string bytes;
    if (!binary::readFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (!decodeNetwork(bytes, rules, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// One running pointer takes the weights in file order, so the order of the take calls is part of
// the format, and values has to hold every weight they ask for. Clamping comes before the cast to
// the member's own type.
Network::Network(const NetworkWeights& weights)
    : first_(static_cast<std::size_t>(kInputs * kHidden1)), vector_(hasVectorPath()) {
    const std::int32_t* at = weights.values.data();
    auto take = [&at](auto* to, int count, int limit) {
        for (int k = 0; k < count; ++k) {
            to[k] = static_cast<std::remove_reference_t<decltype(*to)>>(
                std::clamp(*at++, -limit, limit));
        }
    };
    take(first_.data(), kInputs * kHidden1, kFirstLimit);
    take(firstBias_, kHidden1, kFirstLimit);
    for (auto& row : second_) {
        take(row, kHidden2, kSecondLimit);
    }
    take(secondBias_, kHidden2, kBiasLimit);
    take(output_, kHidden2, kOutputLimit);
    take(&outputBias_, 1, kBiasLimit);
    for (int j = 0; j < kHidden1; ++j) {
        for (int k = 0; k < kHidden2; ++k) {
            // Puts the weights of two neighbouring first-layer units side by side for
            // multiply-add: j = 5, k = 3 goes to pair 2, vector 0, place 2 * 3 + 1 = 7, next to j
            // = 4 at place 6.
            secondPairs_[j / 2][k / 8][2 * (k % 8) + j % 2] =
                static_cast<std::int16_t>(second_[j][k]);
        }
    }
}

int Network::plainValue(const Position& p) const {
    int inputs[kMaxActive];
    const int active = activeInputs(p, inputs);
    std::int32_t first[kHidden1];
    std::copy(firstBias_, firstBias_ + kHidden1, first);
    for (int t = 0; t < active; ++t) {
        const std::int16_t* column = &first_[static_cast<std::size_t>(inputs[t] * kHidden1)];
        for (int j = 0; j < kHidden1; ++j) {
            first[j] += column[j];
        }
    }
    std::int32_t second[kHidden2];
    std::copy(secondBias_, secondBias_ + kHidden2, second);
    for (int j = 0; j < kHidden1; ++j) {
        const std::int32_t a = clampActivation(first[j]);
        for (int k = 0; k < kHidden2; ++k) {
            second[k] += a * second_[j][k];
        }
    }
    std::int32_t out = outputBias_;
    for (int k = 0; k < kHidden2; ++k) {
        // avx2Value has to shift, clamp and divide in the same way, or a position's value would
        // depend on the processor.
        out += clampActivation(second[k] >> kSecondShift) * output_[k];
    }
    return out / kOutputDivisor;
}

#ifdef CHECKERS_NETWORK_AVX2

namespace {

constexpr int kLanes = 8;
// The vector loops have no remainder part: 40 first-layer units would make 2 vectors of 16 and
// leave 8 out.
static_assert(kHidden1 % 16 == 0 && kHidden2 % kLanes == 0, "whole vectors a layer");

// The attribute allows AVX2 in this one function whatever the build's target, so it may run only
// after hasVectorPath() has said yes. firstBias and secondPairs are read with aligned loads and
// must lie on 32-byte boundaries.
__attribute__((target("avx2"))) int avx2Value(
    const Position& p, const std::int16_t* firstWeights, const std::int16_t* firstBias,
    const std::int16_t (*secondPairs)[kHidden2 / kLanes][16], const std::int32_t* secondBias,
    const std::int32_t* outputWeights, std::int32_t outputBias) {
    constexpr int v1 = kHidden1 / 16;
    constexpr int v2 = kHidden2 / kLanes;
    int inputs[kMaxActive];
    const int active = activeInputs(p, inputs);
    __m256i first[v1];
    for (int j = 0; j < v1; ++j) {
        first[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(firstBias + 16 * j));
    }
    for (int t = 0; t < active; ++t) {
        const std::int16_t* column = firstWeights + inputs[t] * kHidden1;
        for (int j = 0; j < v1; ++j) {
            // These sums wrap at 16 bits while plainValue adds in 32, so the two agree as long as
            // a bias plus its active columns stays within -32768 to 32767.
            first[j] = _mm256_add_epi16(
                first[j], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + 16 * j)));
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    // Two neighbouring units' activations make one 32-bit word, as the
    // second layer's multiply-add takes them.
    alignas(32) std::int32_t activationPairs[kHidden1 / 2];
    const __m256i one16 = _mm256_set1_epi16(kActivationOne);
    for (int j = 0; j < v1; ++j) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(activationPairs + 8 * j),
                           _mm256_min_epi16(_mm256_max_epi16(first[j], zero), one16));
    }
    const __m256i one = _mm256_set1_epi32(kActivationOne);
    __m256i second[v2];
    for (int k = 0; k < v2; ++k) {
        second[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(secondBias + kLanes * k));
    }
    // Two input units a step: each 32-bit lane holds both activations, which
    // multiply-add with the two weights of an output at once.
    for (int pair = 0; pair < kHidden1 / 2; ++pair) {
        // Every lane gets the same pair, unit 2 * pair in the low half and the next unit in the
        // high half, the order in which secondPairs holds their weights.
        const __m256i a = _mm256_set1_epi32(activationPairs[pair]);
        for (int k = 0; k < v2; ++k) {
            const __m256i w =
                _mm256_load_si256(reinterpret_cast<const __m256i*>(secondPairs[pair][k]));
            second[k] = _mm256_add_epi32(second[k], _mm256_madd_epi16(a, w));
        }
    }
    __m256i sum = zero;
    for (int k = 0; k < v2; ++k) {
        const __m256i a = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_srai_epi32(second[k], kSecondShift), zero), one);
        const __m256i w =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(outputWeights + kLanes * k));
        sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(a, w));
    }
    alignas(32) std::int32_t lanes[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sum);
    std::int32_t out = outputBias;
    for (std::int32_t lane : lanes) {
        out += lane;
    }
    return out / kOutputDivisor;
}

}  // namespace

int Network::vectorValue(const Position& p) const {
    if (!vector_) {
        return plainValue(p);
    }
    return avx2Value(p, first_.data(), firstBias_, secondPairs_, secondBias_, output_, outputBias_);
}

bool Network::hasVectorPath() {
    // The processor is asked once, on the first call, and the answer kept.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#else

int Network::vectorValue(const Position& p) const {
    return plainValue(p);
}

bool Network::hasVectorPath() {
    return false;
}

#endif

// A bare name without a folder; whatever is not Russian counts as English, as in rulesCode.
std::string networkFileName(Rules rules) {
    return rules == Rules::Russian ? "russian.network" : "english.network";
}

}  // namespace strong
