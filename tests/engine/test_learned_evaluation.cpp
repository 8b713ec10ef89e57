// The learned evaluation: its tables against the terms worked out square by
// square, the mirror symmetry, the weights file's refusals and the installed
// weights.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "record/notation.h"
#include "strong/evaluation.h"
#include "strong/learned_evaluation.h"
#include "strong/search.h"
#include "support/random_positions.h"
#include "support/test_support.h"

namespace {

using namespace strong::patterns;
using strong::Mask;
using strong::Position;
using strong::Rules;
using testing_support::longDiagonalByName;

// The seed is fixed by the caller, so a failing case can be run again with the same weights.
// Values from -60 to 60 fit the 16-bit entries without loss.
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
    // A region of the first kind is two neighbouring rows of four squares. They overlap from one
    // region to the next: r = 0 gives squares 0 to 7, r = 1 gives 4 to 11.
    if (r < kRowPairs) {
        for (int s = 4 * r; s < 4 * r + 8; ++s) {
            squares.push_back(s);
        }
        return squares;
    }
    // The other regions are four rows deep and half a row wide. For q = 3, firstRow is 2 and the
    // half is the upper one, which gives 10, 11, 14, 15, 18, 19, 22 and 23.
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
            // Kings are tested first and count as an empty square, so a region's index depends on
            // men alone: 1 for side 1's, 2 for side 2's.
            const int digit = (p.kings & b) ? 0 : (p.pieces[0] & b) ? 1 : (p.pieces[1] & b) ? 2 : 0;
            index += digit * power;
            power *= 3;
        }
        // The digits make a base-3 number, first square lowest. A side 1 man on the region's first
        // square and a side 2 man on its third give 1 * 1 + 2 * 9 = 19, the 19th entry after the
        // region's empty configuration.
        sum += at(r * kConfigurations + index);
    }
    for (int s = 0; s < 32; ++s) {
        const Mask b = strong::bit(s);
        if (p.pieces[0] & b) {
            // A king adds two weights, one for its square and one for being a king, whereas a man
            // adds the same weight wherever it stands.
            sum += (p.kings & b) ? at(kKingBase + s) + at(kKingTerm) : at(kManTerm);
        }
    }
    // Both flags are gathered for both sides before any term is added, because each of the two
    // terms depends on what the other side lacks.
    bool kings[2] = {false, false};
    bool onDiagonal[2] = {false, false};
    for (int side = 0; side < 2; ++side) {
        for (int s = 0; s < 32; ++s) {
            const Mask b = strong::bit(s);
            if (p.pieces[side] & p.kings & b) {
                kings[side] = true;
                onDiagonal[side] = onDiagonal[side] || (longDiagonalByName() & b) != 0;
            }
        }
    }
    // The term counts only if side 1 alone has a king. If side 2 alone has one, this adds 0 and
    // the turned board supplies the weight, which referenceValue then subtracts.
    sum += kings[0] && !kings[1] ? at(kKingLeadTerm) : 0;
    sum += onDiagonal[0] && !onDiagonal[1] ? at(kLongDiagonalTerm) : 0;
    return sum + (p.toMove == strong::kSide1 ? at(kTempoTerm) : 0);
}

// The value by its definition: side 1's terms less side 2's (side 1's of the turned board).
int referenceValue(const strong::PatternWeights& w, const Position& p) {
    const Position t = board::turnedRound(p);
    const long opening = sideOneTerms(w, 0, p) - sideOneTerms(w, 0, t);
    const long ending = sideOneTerms(w, 1, p) - sideOneTerms(w, 1, t);
    // The piece count is the mixing ratio, capped at kFullPhase. From that count upwards only the
    // phase 0 weights act; below it the phase 1 weights come in more with every piece that is
    // gone.
    const int phase = std::min(p.pieceCount(), kFullPhase);
    // The two sums are mixed before the single division. It rounds toward zero, so 7 / 2 is 3 and
    // -7 / 2 is -3; a turned board therefore gives exactly the opposite value, with no difference
    // of one.
    return static_cast<int>((opening * phase + ending * (kFullPhase - phase)) / kFullPhase);
}

std::vector<Position> samplePositions(Rules rules, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Position> positions;
    // Scattered and played positions alternate, 150 of each. Only odd k reach the played branch,
    // so its last argument takes odd numbers from 11 to 49.
    for (int k = 0; k < 300; ++k) {
        positions.push_back(k % 2 == 0 ? random_positions::scattered(rng, 12, 20)
                                       : random_positions::played(rng, rules, 10 + k % 40));
    }
    return positions;
}

TEST(LearnedEvaluation, TablesGiveTheTermsSquareBySquare) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        // Random weights make nearly every table entry different from its neighbours, so a wrong
        // index in a table shows as a wrong sum. With equal weights it could pass unnoticed.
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
            // Turning twice has to give the position back, side to move included; if it did not,
            // the comparisons below would say nothing about the evaluation.
            ASSERT_EQ(board::turnedRound(t), p);
            EXPECT_EQ(learned.patternValue(t), -learned.patternValue(p)) << board::toText(p);
            // From the mover's view the two are the same position.
            EXPECT_EQ(learned.evaluate(t), learned.evaluate(p)) << board::toText(p);
        }
    }
}

// "c3 a1K | f6 e5K": side 1's pieces, then side 2's, by name; K a king.
Position fromNames(const std::string& text) {
    // The names are read in the Russian layout even when the test runs under English rules: here
    // they are only a way to write down squares.
    const Layout layout = layoutFor(Rules::Russian, true);
    Position p;
    int side = 0;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word == "|") {
            side = 1;
            continue;
        }
        const bool king = word.back() == 'K';
        // The K is cut off before parsing, so "a1K" is read as "a1". Each word must name a
        // playable square, since the result goes straight into a bit.
        const int s = parseSquare(king ? word.substr(0, word.size() - 1) : word, layout);
        p.pieces[side] |= strong::bit(s);
        p.kings |= king ? strong::bit(s) : 0;
    }
    return p;
}

TEST(LearnedEvaluation, LongDiagonalIsItsOwnTurnedCopy) {
    EXPECT_EQ(board::kLongDiagonal, longDiagonalByName());
    // Because the diagonal is mapped onto itself, one mask serves both sides and needs no turning
    // when the board is turned.
    EXPECT_EQ(board::turnedRound(board::kLongDiagonal), board::kLongDiagonal);
}

TEST(LearnedEvaluation, KingLeadAndLongDiagonalTerms) {
    struct Case {
        const char* pieces;
        int lead;
        int diagonal;
    };
    // The numbers are the expected lead and diagonal hold, 1 for side 1 alone and -1 for side 2
    // alone. In "c3 d4K | f6 a7K" both have a king, so the lead is 0, but only d4 is on the
    // diagonal, so the hold is 1.
    const Case cases[] = {
        {"c3 e3 | f6 h6", 0, 0},   {"c3 a1K | f6 h6", 1, 1},    {"c3 c1K | f6 h6", 1, 0},
        {"c3 d4K | f6 a7K", 0, 1}, {"c3 b2K | f6 g7K", 0, 0},   {"c3 c1K | f6 e5K", 0, -1},
        {"c3 | f6 h4K", -1, 0},    {"c3 | f6 h8K b8K", -1, -1},
    };
    for (Rules rules : {Rules::Russian, Rules::English}) {
        strong::PatternWeights w;
        w.rules = rules;
        w.values.assign(kWeightCount, 0);
        // Built while every weight is 0. It must go on giving 0 after w is filled in below.
        const strong::LearnedEvaluation none(w);
        // The four weights all differ, and the diagonal's change sign between the phases, so
        // mixing up terms or phases gives a wrong value.
        w.values[kKingLeadTerm] = 48;
        w.values[kWeightsPerPhase + kKingLeadTerm] = 96;
        w.values[kLongDiagonalTerm] = -24;
        w.values[kWeightsPerPhase + kLongDiagonalTerm] = 240;
        const strong::LearnedEvaluation both(w);
        for (const Case& c : cases) {
            const Position p = fromNames(c.pieces);
            const Position t = board::turnedRound(p);
            EXPECT_EQ(kingLead(p), c.lead) << c.pieces;
            EXPECT_EQ(longDiagonalHold(p), c.diagonal) << c.pieces;
            EXPECT_EQ(kingLead(t), -c.lead) << c.pieces;
            EXPECT_EQ(longDiagonalHold(t), -c.diagonal) << c.pieces;
            // Every other weight is 0: the value is the two terms' mix alone.
            const int phase = p.pieceCount();
            const int opening = 48 * c.lead - 24 * c.diagonal;
            const int ending = 96 * c.lead + 240 * c.diagonal;
            EXPECT_EQ(none.patternValue(p), 0) << c.pieces;
            EXPECT_EQ(both.patternValue(p),
                      (opening * phase + ending * (kFullPhase - phase)) / kFullPhase)
                << c.pieces;
            EXPECT_EQ(both.patternValue(t), -both.patternValue(p)) << c.pieces;
            EXPECT_EQ(both.patternValue(p), referenceValue(w, p)) << c.pieces;
        }
    }
}

// A man and a king against a lone king. The learned weights are random here, so agreement with the
// hand-written value shows that they were left out.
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
    // Byte 4 is the low byte of the version number, right after the four bytes of the magic.
    version[4] = 9;
    // The layout before the king lead and long diagonal terms.
    std::string first = good;
    first[4] = 1;
    std::string weight = good;
    // Flipping one bit keeps the length and the header intact, so only the checksum can tell this
    // file from a good one.
    weight[100] = static_cast<char>(weight[100] ^ 0x10);
    std::string longer = good + "x";
    const Case cases[] = {
        {"empty", "", "not a weights file"},
        {"wrong magic", magic, "not a weights file"},
        {"other version", version, "version"},
        {"version 1", first, "version 1, not 2"},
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
    // The bytes are undamaged here: a file for the other rules is refused on its own account, with
    // its own message.
    EXPECT_FALSE(strong::decodeWeights(good, Rules::English, out, error));
    EXPECT_NE(error.find("other rules"), std::string::npos) << error;
    EXPECT_FALSE(
        strong::readWeightsFile("/nonexistent/russian.weights", Rules::Russian, out, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(LearnedEvaluation, InstalledWeightsFoundAndSearched) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const strong::LearnedEvaluation* learned = strong::installedLearnedEvaluation(rules);
        // The assertion ends the test on a null pointer, before it is used below.
        ASSERT_NE(learned, nullptr);
        EXPECT_EQ(learned->rules(), rules);
        strong::SearchRequest request;
        request.position = strong::initialPosition();
        request.rules = rules;
        // With a time of 0 the depth of 6 is what bounds the search, so the result does not hang
        // on the speed of the machine.
        request.timeMs = 0;
        request.maxDepth = 6;
        request.varietyPlies = 0;
        request.learned = learned;
        strong::Search search(4);
        const strong::SearchResult result = search.run(request);
        EXPECT_TRUE(result.hasMove);
        // The starting position is close to even, so a large value either way would point to
        // unusable weights.
        EXPECT_LT(std::abs(result.value), 100);
    }
}

}  // namespace
