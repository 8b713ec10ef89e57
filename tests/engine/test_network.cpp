// The learned evaluation's network: its two paths give the same values, its
// value against one worked out by hand, the file's refusals and the
// installed networks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "strong/learned_evaluation.h"
#include "strong/network.h"
#include "support/random_positions.h"
#include "support/test_support.h"

namespace {

using namespace strong::network;
using strong::Position;
using strong::Rules;

// Weights spread over the whole range the trainer writes.
strong::NetworkWeights randomNetwork(Rules rules, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> first(-120, 140);
    std::uniform_int_distribution<int> second(-300, 300);
    std::uniform_int_distribution<int> output(-20000, 20000);
    strong::NetworkWeights w;
    w.rules = rules;
    w.values.resize(kWeightCount);
    for (int k = 0; k < kWeightCount; ++k) {
        // The index decides which part of the network a number belongs to: first layer, second
        // layer weights, second layer biases, output. The biases are the same draw times 64, so
        // they run from -19200 to 19200.
        const int drawn = k < kSecondAt       ? first(rng)
                          : k < kSecondBiasAt ? second(rng)
                          : k < kOutputAt     ? second(rng) * 64
                                              : output(rng);
        w.values[static_cast<std::size_t>(k)] = drawn;
    }
    return w;
}

TEST(Network, VectorPathGivesThePlainValues) {
    if (!strong::Network::hasVectorPath()) {
        GTEST_SKIP() << "the processor has no AVX2";
    }
    // The generator lives outside the loop over the seeds, so each network is tried on positions
    // of its own.
    std::mt19937 rng(17);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const strong::Network network(randomNetwork(Rules::Russian, seed));
        int nonZero = 0;
        for (int k = 0; k < 2000; ++k) {
            const Position p = random_positions::scattered(rng, 12, 20);
            const int plain = network.plainValue(p);
            ASSERT_EQ(network.vectorValue(p), plain) << board::toText(p);
            // Counts the values that are not 0. Two paths that both gave 0 throughout would agree
            // without proving anything, hence the demand for more than 1000 of 2000 below.
            nonZero += plain != 0;
        }
        EXPECT_GT(nonZero, 1000);
    }
}

// One hidden unit on in each layer: the value follows the scales of network.h.
TEST(Network, ValueFollowsTheStatedScales) {
    strong::NetworkWeights w;
    w.rules = Rules::English;
    w.values.assign(kWeightCount, 0);
    const int man = pieceInput(9, strong::kSide1, false);
    // The weights of one input lie together, kHidden1 of them, so this is the man's link to unit
    // 0. Integer division makes it 63, not 63.5.
    w.values[static_cast<std::size_t>(man * kHidden1)] = kActivationOne / 2;  // 0.5 on unit 0
    w.values[kSecondAt] = 2 << kSecondShift;  // unit 0 of layer 2 takes twice unit 0 of layer 1
    w.values[kOutputAt] = 30 * kOutputScale;  // 30 hundredths at an activation of 1
    const strong::Network network(w);
    Position p;
    p.pieces[strong::kSide1] = board::bit(9);
    // No weight was set for this piece, so it must not change the value.
    p.pieces[strong::kSide2] = board::bit(25);
    // Layer 1 at 63 of 127, layer 2 at 126: 29.8 hundredths, toward zero.
    EXPECT_EQ(network.plainValue(p), 29);
    // The man now stands on a square whose weights are all 0. Nothing reaches either layer, and
    // with biases of 0 the output is 0 too.
    p.pieces[strong::kSide1] = board::bit(10);
    EXPECT_EQ(network.plainValue(p), 0);
}

TEST(Network, FileRoundTripsAndDamageRefused) {
    const strong::NetworkWeights w = randomNetwork(Rules::Russian, 3);
    const std::string good = strong::encodeNetwork(w);
    strong::NetworkWeights back;
    std::string error;
    ASSERT_TRUE(strong::decodeNetwork(good, Rules::Russian, back, error)) << error;
    EXPECT_EQ(back.values, w.values);

    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    std::string magic = good;
    magic[0] = 'X';
    std::string version = good;
    version[4] = 9;
    std::string layers = good;
    // Changes a layer size in the header. It must be reported as other layers, not as a wrong
    // length or checksum.
    layers[16] = 64;
    std::string weight = good;
    weight[200] = static_cast<char>(weight[200] ^ 0x10);
    const Case cases[] = {
        {"empty", "", "not a network file"},
        {"wrong magic", magic, "not a network file"},
        {"other version", version, "version 9, not 1"},
        {"other layers", layers, "other layers"},
        {"truncated", good.substr(0, good.size() / 2), "bytes, not"},
        {"one byte more", good + "x", "bytes, not"},
        {"a weight changed", weight, "checksum"},
    };
    for (const Case& c : cases) {
        // The output object still holds the network read above; only the answer and the message
        // are checked here.
        EXPECT_FALSE(strong::decodeNetwork(c.bytes, Rules::Russian, back, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_FALSE(strong::decodeNetwork(good, Rules::English, back, error));
    EXPECT_NE(error.find("other rules"), std::string::npos) << error;
    EXPECT_FALSE(
        strong::readNetworkFile("/nonexistent/russian.network", Rules::Russian, back, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(Network, InstalledNetworksCorrectThePatterns) {
    std::mt19937 rng(5);
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const strong::LearnedEvaluation* learned = strong::installedLearnedEvaluation(rules);
        ASSERT_NE(learned, nullptr);
        ASSERT_TRUE(learned->hasNetwork());
        int corrected = 0;
        for (int k = 0; k < 200; ++k) {
            const Position p = random_positions::scattered(rng, 10, 10);
            // Positions the learned evaluation does not cover are skipped, yet they still count
            // among the 200 draws. More than 50 corrected values must come from those that remain.
            if (strong::patterns::learnedCovers(p)) {
                corrected += learned->value(p) != learned->patternValue(p);
                // value() is from side 1's view and evaluate() from the mover's, so the sign turns
                // when side 2 is to move.
                const int side1 = learned->value(p);
                EXPECT_EQ(learned->evaluate(p), p.toMove == strong::kSide1 ? side1 : -side1);
            }
        }
        EXPECT_GT(corrected, 50);
    }
}

}  // namespace
