// The bit-mask move generator against the published perft counts, the
// engine's own perft counter and the legal-move list of the game record.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "core/board_adapter.h"
#include "perft/perft.h"
#include "record/fen.h"
#include "record/legal_moves.h"
#include "rules/rules.h"
#include "support/random_positions.h"

namespace {

using board::Position;
using board::Rules;

// Checks board::generateMoves and board::perft against independent answers to the same questions.
// Positions come from the start of the game or from random generators with fixed seeds, and
// toEngine carries them over to the rules engine, whose legalMoves and PerftCounter give the
// reference. Moves are compared by the positions they lead to, written as sorted text, because the
// two sides describe a move differently. The last test covers the converters that these
// comparisons rely on.
struct RulesCase {
    Rules rules;
    const char* name;
};
const RulesCase kRules[] = {{Rules::Russian, "russian"}, {Rules::English, "english"}};

TEST(StrongMovegen, InitialPositionMatchesThePublishedCounts) {
    struct Count {
        Rules rules;
        int depth;
        std::uint64_t distinct;
    };
    // The expected numbers count distinct positions. That matters at Russian depths 8 and 9, where
    // a ring capture can reach one position by two routes and must be counted once.
    const Count counts[] = {
        {Rules::Russian, 1, 7},       {Rules::Russian, 6, 37986},   {Rules::Russian, 8, 929899},
        {Rules::Russian, 9, 4570586}, {Rules::English, 1, 7},       {Rules::English, 6, 36768},
        {Rules::English, 8, 845931},  {Rules::English, 9, 3963680},
    };
    for (const Count& c : counts) {
        EXPECT_EQ(board::perft(board::initialPosition(), c.rules, c.depth), c.distinct)
            << (c.rules == Rules::Russian ? "russian" : "english") << " depth " << c.depth;
    }
}

// Duplicates are kept on purpose. The reference list has none, so the comparison also fails if
// generateMoves lists two moves with the same result.
std::vector<std::string> resultsOf(const Position& p, Rules rules) {
    board::MoveList list;
    board::generateMoves(p, rules, list);
    std::vector<std::string> out;
    for (const board::Move& m : list) {
        Position after = board::afterMove(p, m);
        // Puts the mover back as the side to move, so that the texts compare where the pieces
        // stand and not whose turn is next.
        after.toMove = p.toMove;
        out.push_back(board::toText(after));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> referenceResultsOf(const Position& p, Rules rules) {
    auto engine = makeEngine(rules);
    EXPECT_TRUE(board::toEngine(p, *engine));
    std::vector<std::string> out;
    // The flag is true when side 1 is to move.
    for (const LegalMove& move : legalMoves(*engine, p.toMove == board::kSide1)) {
        out.push_back(board::toText(move.after));
    }
    std::sort(out.begin(), out.end());
    // Several capture routes may end in the same position, and here they count as one result.
    // std::unique only drops neighbours, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Every route of a generated move walks from its start over its landings and
// ends on its final square, one landing a piece taken.
void expectRoutesHold(const Position& p, Rules rules) {
    board::MoveList list;
    board::generateMoves(p, rules, list);
    for (const board::Move& m : list) {
        // Comes before the next line because a move without landings would read path at index -1.
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(m.landings, 1);
        EXPECT_EQ(m.path[m.landings - 1], m.to);
        if (m.isCapture()) {
            // One bit stands for one piece taken, so a double jump has two bits and two landings.
            // Moves without a capture are left out, as they have a landing but take nothing.
            EXPECT_EQ(__builtin_popcount(m.captured), m.landings);
        }
    }
}

TEST(StrongMovegen, MovesEqualTheLegalMoveListOnRandomPositions) {
    std::mt19937 rng(20);
    for (const RulesCase& r : kRules) {
        // Even k takes a scattered position and odd k a played one, so k % 90 runs through the odd
        // numbers 1 to 89. One generator serves both rule sets, and changing the count alters the
        // positions of the second.
        for (int k = 0; k < 3000; ++k) {
            const Position p = k % 2 == 0 ? random_positions::scattered(rng, 12, 35)
                                          : random_positions::played(rng, r.rules, k % 90);
            ASSERT_EQ(resultsOf(p, r.rules), referenceResultsOf(p, r.rules))
                << r.name << " position " << board::toText(p) << " to move " << p.toMove;
            expectRoutesHold(p, r.rules);
        }
    }
}

TEST(StrongMovegen, PerftEqualsTheEnginesCounterOnRandomPositions) {
    std::mt19937 rng(7);
    for (const RulesCase& r : kRules) {
        for (int k = 0; k < 60; ++k) {
            Position p = random_positions::scattered(rng, 8, 30);
            p.toMove = board::kSide2;  // the engine's counter moves side 2 first
            auto engine = makeEngine(r.rules);
            ASSERT_TRUE(board::toEngine(p, *engine));
            PerftCounter counter(*engine);
            PerftCount count;
            ASSERT_TRUE(counter.count(4, count));
            // Compared with distinct and not with calls, since calls counts each route to a
            // position separately.
            EXPECT_EQ(board::perft(p, r.rules, 4), count.distinct)
                << r.name << " position " << board::toText(p);
        }
    }
}

TEST(StrongMovegen, CrowdedPositionsStayWithinTheRouteLength) {
    // More pieces than a side has: routes longer than twelve jumps are cut,
    // nothing is written past a move.
    std::mt19937 rng(5);
    for (const RulesCase& r : kRules) {
        for (int k = 0; k < 2000; ++k) {
            const Position p = random_positions::scattered(rng, 16, 60);
            board::MoveList list;
            board::generateMoves(p, r.rules, list);
            for (const board::Move& m : list) {
                ASSERT_LE(m.landings, board::kMaxLandings) << board::toText(p);
                ASSERT_GE(m.landings, 1);
            }
        }
    }
}

TEST(StrongMovegen, ConvertersKeepThePosition) {
    std::mt19937 rng(3);
    const Layout layouts[] = {layoutFor(board::Rules::Russian, true),
                              layoutFor(board::Rules::English, true),
                              layoutFor(board::Rules::English, false)};
    for (int k = 0; k < 200; ++k) {
        const Position p = random_positions::scattered(rng, 12, 30);
        Position back;
        // The text holds only the pieces, so the side to move has to be handed over separately.
        ASSERT_TRUE(board::fromText(board::toText(p), p.toMove, back));
        EXPECT_EQ(back, p);
        // No move is made on this engine, so one rule set is enough for the conversion.
        auto engine = makeEngine(board::Rules::Russian);
        ASSERT_TRUE(board::toEngine(p, *engine));
        EXPECT_EQ(board::fromEngine(*engine, p.toMove), p);
        // The board turned for the other side is the engine's turned text.
        Position turned;
        // Turning the board swaps the sides, and 1 - toMove swaps the turn with them. This works
        // because the two sides are numbered 0 and 1.
        ASSERT_TRUE(board::fromText(engine->toString(true), 1 - p.toMove, turned));
        EXPECT_EQ(board::turnedRound(p), turned);
        // Square by square through the piece codes.
        Position copied;
        copied.toMove = p.toMove;
        for (int s = 0; s < 32; ++s) {
            // Empty squares are copied too, so all 32 codes pass through codeAt and setCode.
            board::setCode(copied, s, board::codeAt(p, s));
        }
        EXPECT_EQ(copied, p);
        for (const Layout& layout : layouts) {
            std::string error;
            Position read;
            // The same layout writes and reads the text, so this proves the round trip and not the
            // square numbering itself.
            ASSERT_TRUE(fromFen(toFen(p, layout), layout, read, error)) << error;
            EXPECT_EQ(read, p);
        }
    }
    // A refused text must leave the output position as it was, so it starts with a known value
    // that can be compared afterwards.
    Position untouched = board::initialPosition();
    EXPECT_FALSE(board::fromText("1 2 3", board::kSide1, untouched));
    EXPECT_EQ(untouched, board::initialPosition());
}

}  // namespace
