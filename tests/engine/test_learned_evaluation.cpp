// The learned evaluation: its tables against the terms worked out square by
// square, the mirror symmetry, the weights file's refusals and the installed
// weights.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "strong/evaluation.h"
#include "strong/learned_evaluation.h"
#include "strong/search.h"
#include "support/random_positions.h"

namespace {

using namespace strong::patterns;
using strong::Mask;
using strong::Position;
using strong::Rules;

strong::PatternWeights randomWeights(Rules rules, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> small(-60, 60);
    strong::PatternWeights w;
    w.rules = rules;
    w.values.resize(kWeightCount);
    for (auto& v : w.values) {
        v = static_cast<std::int16_t>(small(rng));
    }
    return w;
}

// The squares of region r, lowest first, from their rows and halves.
std::vector<int> regionSquares(int r) {
    std::vector<int> squares;
    if (r < kRowPairs) {
        for (int s = 4 * r; s < 4 * r + 8; ++s) {
            squares.push_back(s);
        }
        return squares;
    }
    const int q = r - kRowPairs;
    const int firstRow = 2 * (q / 2);
    for (int row = firstRow; row < firstRow + 4; ++row) {
        for (int k = 0; k < 2; ++k) {
            squares.push_back(4 * row + 2 * (q % 2) + k);
        }
    }
    return squares;
}

// Side 1's terms of one phase, read square by square.
long sideOneTerms(const strong::PatternWeights& w, int phase, const Position& p) {
    auto at = [&](int k) {
        return static_cast<long>(w.values[static_cast<std::size_t>(phase * kWeightsPerPhase + k)]);
    };
    long sum = 0;
    for (int r = 0; r < kRegions; ++r) {
        int index = 0;
        int power = 1;
        for (int s : regionSquares(r)) {
            const Mask b = strong::bit(s);
            const int digit = (p.kings & b) ? 0 : (p.pieces[0] & b) ? 1 : (p.pieces[1] & b) ? 2 : 0;
            index += digit * power;
            power *= 3;
        }
        sum += at(r * kConfigurations + index);
    }
    for (int s = 0; s < 32; ++s) {
        const Mask b = strong::bit(s);
        if (p.pieces[0] & b) {
            sum += (p.kings & b) ? at(kKingBase + s) + at(kKingTerm) : at(kManTerm);
        }
    }
    return sum + (p.toMove == strong::kSide1 ? at(kTempoTerm) : 0);
}

// The value by its definition: side 1's terms less side 2's (side 1's of the turned board).
int referenceValue(const strong::PatternWeights& w, const Position& p) {
    const Position t = board::turnedRound(p);
    const long opening = sideOneTerms(w, 0, p) - sideOneTerms(w, 0, t);
    const long ending = sideOneTerms(w, 1, p) - sideOneTerms(w, 1, t);
    const int phase = std::min(p.pieceCount(), kFullPhase);
    return static_cast<int>((opening * phase + ending * (kFullPhase - phase)) / kFullPhase);
}

std::vector<Position> samplePositions(Rules rules, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Position> positions;
    for (int k = 0; k < 300; ++k) {
        positions.push_back(k % 2 == 0 ? random_positions::scattered(rng, 12, 20)
                                       : random_positions::played(rng, rules, 10 + k % 40));
    }
    return positions;
}

TEST(LearnedEvaluation, TablesGiveTheTermsSquareBySquare) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const strong::PatternWeights w = randomWeights(rules, 7);
        const strong::LearnedEvaluation learned(w);
        for (const Position& p : samplePositions(rules, 11)) {
            EXPECT_EQ(learned.patternValue(p), referenceValue(w, p)) << board::toText(p);
        }
    }
}

TEST(LearnedEvaluation, TurnedPositionHasTheOppositeValue) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const strong::LearnedEvaluation learned(randomWeights(rules, 3));
        for (const Position& p : samplePositions(rules, 5)) {
            const Position t = board::turnedRound(p);
            ASSERT_EQ(board::turnedRound(t), p);
            EXPECT_EQ(learned.patternValue(t), -learned.patternValue(p)) << board::toText(p);
            // From the mover's view the two are the same position.
            EXPECT_EQ(learned.evaluate(t), learned.evaluate(p)) << board::toText(p);
        }
    }
}

TEST(LearnedEvaluation, KingEndingsLeftToTheHandWrittenEvaluation) {
    const strong::LearnedEvaluation learned(randomWeights(Rules::Russian, 1));
    Position p;
    p.pieces[0] = strong::bit(20) | strong::bit(21);
    p.pieces[1] = strong::bit(3);
    p.kings = strong::bit(3) | strong::bit(21);
    EXPECT_EQ(learned.evaluate(p), strong::evaluate(p, Rules::Russian));
}

TEST(LearnedEvaluation, WeightsFileReadBack) {
    const strong::PatternWeights w = randomWeights(Rules::English, 9);
    strong::PatternWeights back;
    std::string error;
    ASSERT_TRUE(strong::decodeWeights(strong::encodeWeights(w), Rules::English, back, error))
        << error;
    EXPECT_EQ(back.values, w.values);
}

TEST(LearnedEvaluation, DamagedWeightsFileRefused) {
    const std::string good = strong::encodeWeights(randomWeights(Rules::Russian, 2));
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    std::string magic = good;
    magic[0] = 'X';
    std::string version = good;
    version[4] = 9;
    std::string weight = good;
    weight[100] = static_cast<char>(weight[100] ^ 0x10);
    std::string longer = good + "x";
    const Case cases[] = {
        {"empty", "", "not a weights file"},
        {"wrong magic", magic, "not a weights file"},
        {"other version", version, "version"},
        {"truncated", good.substr(0, good.size() / 2), "bytes, not"},
        {"one byte short", good.substr(0, good.size() - 1), "bytes, not"},
        {"one byte more", longer, "bytes, not"},
        {"a weight changed", weight, "checksum"},
    };
    for (const Case& c : cases) {
        strong::PatternWeights out;
        std::string error;
        EXPECT_FALSE(strong::decodeWeights(c.bytes, Rules::Russian, out, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    strong::PatternWeights out;
    std::string error;
    EXPECT_FALSE(strong::decodeWeights(good, Rules::English, out, error));
    EXPECT_NE(error.find("other rules"), std::string::npos) << error;
    EXPECT_FALSE(
        strong::readWeightsFile("/nonexistent/russian.weights", Rules::Russian, out, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(LearnedEvaluation, InstalledWeightsFoundAndSearched) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const strong::LearnedEvaluation* learned = strong::installedLearnedEvaluation(rules);
        ASSERT_NE(learned, nullptr);
        EXPECT_EQ(learned->rules(), rules);
        strong::SearchRequest request;
        request.position = strong::initialPosition();
        request.rules = rules;
        request.timeMs = 0;
        request.maxDepth = 6;
        request.varietyPlies = 0;
        request.learned = learned;
        strong::Search search(4);
        const strong::SearchResult result = search.run(request);
        EXPECT_TRUE(result.hasMove);
        EXPECT_LT(std::abs(result.value), 100);
    }
}

}  // namespace
