// Arbitrary bytes read as a pattern weights file and as a network file of
// either rule set: refused with a reason, or read into weights that write
// back to the same bytes and that evaluate the positions of a game chosen by
// the bytes, the network's vector path giving the plain path's value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "strong/learned_evaluation.h"
#include "strong/network.h"
#include "strong/pattern_layout.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_learned_files: %s\n", what);
    std::abort();
}

// The positions of a game whose moves the bytes pick, one byte a ply.
std::vector<strong::Position> gamePositions(const std::string& bytes, strong::Rules rules) {
    std::vector<strong::Position> positions;
    strong::Position p = strong::initialPosition();
    for (std::size_t k = 0; k < bytes.size() && k < 60; ++k) {
        strong::MoveList list;
        strong::generateMoves(p, rules, list);
        if (list.count == 0) {
            break;
        }
        p = strong::afterMove(p, list.moves[static_cast<unsigned char>(bytes[k]) % list.count]);
        positions.push_back(p);
    }
    return positions;
}

void readWeights(const std::string& bytes, strong::Rules rules) {
    strong::PatternWeights weights;
    std::string error;
    if (!strong::decodeWeights(bytes, rules, weights, error)) {
        if (error.empty()) {
            fail("weights refused without a reason");
        }
        return;
    }
    if (strong::encodeWeights(weights) != bytes) {
        fail("weights read do not write back as they were");
    }
    const strong::LearnedEvaluation learned(weights);
    for (const strong::Position& p : gamePositions(bytes, rules)) {
        learned.evaluate(p);
    }
}

void readNetwork(const std::string& bytes, strong::Rules rules) {
    strong::NetworkWeights weights;
    std::string error;
    if (!strong::decodeNetwork(bytes, rules, weights, error)) {
        if (error.empty()) {
            fail("a network refused without a reason");
        }
        return;
    }
    if (strong::encodeNetwork(weights) != bytes) {
        fail("a network read does not write back as it was");
    }
    const strong::Network network(weights);
    for (const strong::Position& p : gamePositions(bytes, rules)) {
        if (strong::patterns::learnedCovers(p) && network.vectorValue(p) != network.plainValue(p)) {
            fail("the network's two paths differ");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (strong::Rules rules : {strong::Rules::Russian, strong::Rules::English}) {
        readWeights(bytes, rules);
        readNetwork(bytes, rules);
    }
    return 0;
}
