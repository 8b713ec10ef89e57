/*
 * Turns trained pattern weights into a position's value, and writes and reads the files that carry
 * them. decodeWeights checks the bytes encodeWeights lays out; the LearnedEvaluation constructor
 * folds the weights into packed opening and ending words, which patternValue adds up and blends by
 * the piece count. evaluate gives the result to the side to move, leaving positions learnedCovers
 * refuses to the hand-written evaluation. installedLearnedEvaluation loads both rule sets once,
 * adding a network only where the patterns loaded.
 */
#include "strong/learned_evaluation.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "board/data_folders.h"
#include "strong/binary_words.h"
#include "strong/evaluation.h"

namespace strong {

namespace {

using namespace patterns;
using binary::fnv1a;
using binary::get32;
using binary::put32;

constexpr char kMagic[4] = {'C', 'K', 'P', 'W'};
constexpr std::uint32_t kVersion = 2;
// The magic, then seven words: the version at byte 4, the rules at 8, the five sizes from 12; the
// weights start at byte 32.
constexpr std::size_t kHeaderBytes = 4 + 7 * 4;
constexpr std::size_t kFileBytes = kHeaderBytes + 2 * kWeightCount + 4;

std::uint32_t rulesCode(Rules rules) {
    return rules == Rules::Russian ? 0 : 1;
}

// Written and checked in this order. Weights are found by position alone, so a file with any other
// size is refused.
const std::uint32_t kSizes[] = {kRegions, kConfigurations, kKingSquares, kWeightsPerPhase, kPhases};

// An opening and an ending value in one word.
std::int32_t pack(int opening, int ending) {
    // A negative ending borrows one from the upper half: pack(3, -2) is 196606, whose upper half
    // reads 2 until patternValue undoes the borrow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(opening) * 65536u +
                                     static_cast<std::uint32_t>(ending));
}

}  // namespace

std::string encodeWeights(const PatternWeights& weights) {
    std::string bytes(kMagic, sizeof kMagic);
    put32(bytes, kVersion);
    put32(bytes, rulesCode(weights.rules));
    for (std::uint32_t size : kSizes) {
        put32(bytes, size);
    }
    // Missing weights are written as 0 and surplus ones dropped, so the file has the full length
    // decodeWeights asks for.
    for (int k = 0; k < kWeightCount; ++k) {
        const auto value =
            static_cast<std::uint16_t>(k < static_cast<int>(weights.values.size())
                                           ? weights.values[static_cast<std::size_t>(k)]
                                           : 0);
        bytes.push_back(static_cast<char>(value & 0xffu));
        bytes.push_back(static_cast<char>(value >> 8));
    }
    put32(bytes, fnv1a(bytes.data(), bytes.size()));
    return bytes;
}

bool decodeWeights(const std::string& bytes, Rules rules, PatternWeights& out, std::string& error) {
    // get32 does not check bounds, so the header's length is settled before any word is read.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a weights file";
        return false;
    }
    if (get32(bytes, 4) != kVersion) {
        error = "weights of version " + std::to_string(get32(bytes, 4)) + ", not " +
                std::to_string(kVersion);
        return false;
    }
    if (get32(bytes, 8) != rulesCode(rules)) {
        error = "weights of the other rules";
        return false;
    }
    for (std::size_t k = 0; k < sizeof kSizes / sizeof kSizes[0]; ++k) {
        if (get32(bytes, 12 + 4 * k) != kSizes[k]) {
            error = "weights laid out for other patterns";
            return false;
        }
    }
    // Comes before the checksum, whose offsets hold only for a file of exactly this length.
    if (bytes.size() != kFileBytes) {
        error = "weights file of " + std::to_string(bytes.size()) + " bytes, not " +
                std::to_string(kFileBytes);
        return false;
    }
    if (get32(bytes, kFileBytes - 4) != fnv1a(bytes.data(), kFileBytes - 4)) {
        error = "weights file damaged (checksum)";
        return false;
    }
    // Nothing is written to out before this point, so a refused file leaves the caller's weights
    // as they were.
    out.rules = rules;
    out.values.resize(kWeightCount);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kWeightCount); ++k) {
        const auto lo = static_cast<unsigned char>(bytes[kHeaderBytes + 2 * k]);
        const auto hi = static_cast<unsigned char>(bytes[kHeaderBytes + 2 * k + 1]);
        // The low byte comes first: FE FF joins to 0xFFFE and is read as -2.
        out.values[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
    }
    return true;
}

bool readWeightsFile(const std::string& path, Rules rules, PatternWeights& out,
                     std::string& error) {
    std::string bytes;
    if (!binary::readFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (!decodeWeights(bytes, rules, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

LearnedEvaluation::LearnedEvaluation(const PatternWeights& weights)
    : rules_(weights.rules), regions_(static_cast<std::size_t>(kRegions * kConfigurations)) {
    // Phase 0 is the opening, phase 1 the ending, one block after the other; values must hold both
    // in full.
    auto at = [&](int phase, int k) {
        return static_cast<int>(
            weights.values[static_cast<std::size_t>(phase * kWeightsPerPhase + k)]);
    };
    auto both = [&](int k) { return pack(at(0, k), at(1, k)); };
    // Each entry is a pattern's weight less that of its mirror image, so patternValue needs one
    // lookup a region instead of two.
    for (int r = 0; r < kRegions; ++r) {
        const int m = mirrorRegion(r);
        for (int i = 0; i < kConfigurations; ++i) {
            const int own = r * kConfigurations + i;
            const int mirror = m * kConfigurations + mirrorIndex(i);
            regions_[static_cast<std::size_t>(own)] =
                pack(at(0, own) - at(0, mirror), at(1, own) - at(1, mirror));
        }
    }
    for (int s = 0; s < kKingSquares; ++s) {
        kings_[kSide1][s] = both(kKingBase + s);
        // Side 2 sees the board turned round: its king on square 28 gets minus the weight of
        // square 3. Negating the packed word negates both halves.
        kings_[kSide2][s] = -both(kKingBase + 31 - s);
    }
    man_ = both(kManTerm);
    king_ = both(kKingTerm);
    tempo_ = both(kTempoTerm);
    kingLead_ = both(kKingLeadTerm);
    longDiagonal_ = both(kLongDiagonalTerm);
}

int LearnedEvaluation::patternValue(const Position& p) const {
    const Mask men1 = p.pieces[kSide1] & ~p.kings;
    const Mask men2 = p.pieces[kSide2] & ~p.kings;
    const std::int32_t* table = regions_.data();
    // Unsigned, so that packed words wrap instead of overflowing; the halves come apart correctly
    // only while each total fits 16 signed bits.
    std::uint32_t sum = 0;
    for (int r = 0; r < kRegions; ++r) {
        // Side 1's men count once and side 2's twice, so one index covers both; the regions'
        // tables lie end to end, kConfigurations apart.
        const int index = kTernary.of[regionBits(men1, r)] + 2 * kTernary.of[regionBits(men2, r)];
        sum += static_cast<std::uint32_t>(table[index]);
        table += kConfigurations;
    }
    for (int side = 0; side < 2; ++side) {
        for (Mask k = p.kingsOf(side); k; k &= k - 1) {
            sum += static_cast<std::uint32_t>(kings_[side][__builtin_ctz(k)]);
        }
    }
    const int menDiff = countBits(men1) - countBits(men2);
    const int kingDiff = countBits(p.kingsOf(kSide1)) - countBits(p.kingsOf(kSide2));
    // A negative difference wraps to a large unsigned number, but modulo 2^32 the product is still
    // the signed one.
    sum += static_cast<std::uint32_t>(man_) * static_cast<std::uint32_t>(menDiff) +
           static_cast<std::uint32_t>(king_) * static_cast<std::uint32_t>(kingDiff) +
           static_cast<std::uint32_t>(p.toMove == kSide1 ? tempo_ : -tempo_);
    if (p.kings != 0) {  // the two king terms are 0 without kings, as in most positions
        sum += static_cast<std::uint32_t>(kingLead_) * static_cast<std::uint32_t>(kingLead(p)) +
               static_cast<std::uint32_t>(longDiagonal_) *
                   static_cast<std::uint32_t>(longDiagonalHold(p));
    }
    // The low half is the ending's sum, the rest the opening's.
    const int ending = static_cast<std::int16_t>(sum & 0xffffu);
    // Taking off the ending first undoes the borrow: 196606 has ending -2, and 196608 / 65536
    // gives opening 3.
    const int opening = static_cast<std::int32_t>(sum - static_cast<std::uint32_t>(ending)) / 65536;
    const int phase = std::min(p.pieceCount(), kFullPhase);
    // At kFullPhase pieces only the opening counts; at half that, 40 and 20 blend to 30.
    return (opening * phase + ending * (kFullPhase - phase)) / kFullPhase;
}

int LearnedEvaluation::evaluate(const Position& p) const {
    if (!learnedCovers(p)) {
        return strong::evaluate(p, rules_);
    }
    const int side1 = value(p);
    return p.toMove == kSide1 ? side1 : -side1;
}

std::string weightsFileName(Rules rules) {
    return rules == Rules::Russian ? "russian.weights" : "english.weights";
}

namespace {

// The first file of `name` in the shipped folders that `read` takes; the
// reason none does in `error` (a file that is there but damaged is the news,
// a missing one only when none is found anywhere).
template <typename Read>
bool readShipped(const std::string& name, Read read, std::string& error) {
    error.clear();
    for (const std::string& directory : weightsDirectories()) {
        const std::string path = directory + "/" + name;
        std::string reason;
        if (read(path, reason)) {
            return true;
        }
        std::ifstream present(path);
        // Keeps the first present file's reason, but later folders are still tried; on success
        // error may therefore hold an earlier refusal.
        if (present && error.empty()) {
            error = reason;
        }
    }
    if (error.empty()) {
        error = "no " + name + " found";
    }
    return false;
}

std::unique_ptr<LearnedEvaluation> loadInstalled(Rules rules) {
    PatternWeights weights;
    std::string error;
    if (!readShipped(
            weightsFileName(rules),
            [&](const std::string& path, std::string& reason) {
                return readWeightsFile(path, rules, weights, reason);
            },
            error)) {
        // Without patterns there is no object to add a network to, so the network file is not even
        // looked for.
        std::fprintf(stderr, "checkers: %s; the hand-written evaluation plays instead\n",
                     error.c_str());
        return nullptr;
    }
    auto learned = std::make_unique<LearnedEvaluation>(weights);
    NetworkWeights network;
    if (readShipped(
            networkFileName(rules),
            [&](const std::string& path, std::string& reason) {
                return readNetworkFile(path, rules, network, reason);
            },
            error)) {
        learned->addNetwork(network);
    } else {
        std::fprintf(stderr, "checkers: %s; the patterns play without it\n", error.c_str());
    }
    return learned;
}

}  // namespace

// The order matters: readShipped stops at the first folder with a usable file.
std::vector<std::string> weightsDirectories() {
    return board::shippedDataFolders("weights", CHECKERS_WEIGHTS_BUILD_TREE,
                                     CHECKERS_WEIGHTS_BUILD_DIR, CHECKERS_WEIGHTS_INSTALL_DIR);
}

const LearnedEvaluation* installedLearnedEvaluation(Rules rules) {
    // Both sets load on the first call, whichever is asked for, and later calls reuse them,
    // failures included. The statics keep ownership; the caller gets null when no weights loaded.
    static const std::unique_ptr<LearnedEvaluation> russian = loadInstalled(Rules::Russian);
    static const std::unique_ptr<LearnedEvaluation> english = loadInstalled(Rules::English);
    return rules == Rules::Russian ? russian.get() : english.get();
}

}  // namespace strong
