// Move-tree counts through the search's own generators, against the published
// perft counts and against small positions whose routes are known.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "perft/perft.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

using testing_support::place;
using testing_support::snapshot;

struct PublishedCounts {
    board::Rules rules;
    const char* name;
    std::vector<std::uint64_t> byDepth;  // from depth 1
};

// From the initial position, side 2 to move. No node of these trees has two
// capture routes to one position (the first such nodes are Russian men's ring
// captures at depth 8), so the continuation calls equal the distinct moves at
// every depth listed; both counts are checked.
const PublishedCounts kPublished[] = {
    {board::Rules::English, "english", {7, 49, 302, 1469, 7361, 36768, 179740, 845931}},
    {board::Rules::Russian, "russian", {7, 49, 302, 1469, 7482, 37986, 190146}},
};

TEST(Perft, InitialPositionMatchesThePublishedCounts) {
    for (const PublishedCounts& rules : kPublished) {
        auto engine = makeEngine(rules.rules);
        PerftCounter counter(*engine);
        for (std::size_t k = 0; k < rules.byDepth.size(); ++k) {
            const int depth = static_cast<int>(k) + 1;
            PerftCount count;
            ASSERT_TRUE(counter.count(depth, count)) << rules.name << " depth " << depth;
            EXPECT_EQ(count.distinct, rules.byDepth[k]) << rules.name << " depth " << depth;
            EXPECT_EQ(count.calls, rules.byDepth[k]) << rules.name << " depth " << depth;
        }
    }
}

struct SmallCase {
    const char* name;
    board::Rules rules;
    std::initializer_list<std::pair<int, int>> pieces;  // square number, code
    int depth;
    std::uint64_t calls;
    std::uint64_t distinct;
};

// Four side-1 men around square 18, a side-2 piece on square 10: it takes all
// four either way round and lands where it started, two routes to one
// position. The man on square 29 then has two replies, each counted under
// both routes in the calls.
const SmallCase kSmallCases[] = {
    {"russian man ring",
     board::Rules::Russian,
     {{10, Checkers::MAN2},
      {14, Checkers::MAN1},
      {15, Checkers::MAN1},
      {22, Checkers::MAN1},
      {23, Checkers::MAN1}},
     1,
     2,
     1},
    {"russian man ring, replies",
     board::Rules::Russian,
     {{10, Checkers::MAN2},
      {14, Checkers::MAN1},
      {15, Checkers::MAN1},
      {22, Checkers::MAN1},
      {23, Checkers::MAN1},
      {29, Checkers::MAN1}},
     2,
     4,
     2},
    {"english king ring",
     board::Rules::English,
     {{10, Checkers::KING2},
      {14, Checkers::MAN1},
      {15, Checkers::MAN1},
      {22, Checkers::MAN1},
      {23, Checkers::MAN1}},
     1,
     2,
     1},
    // Forward only, the English man takes 14 and 22 or 15 and 23: two routes
    // to square 26 that capture different men, so two positions.
    {"english man, two routes to one square",
     board::Rules::English,
     {{10, Checkers::MAN2},
      {14, Checkers::MAN1},
      {15, Checkers::MAN1},
      {22, Checkers::MAN1},
      {23, Checkers::MAN1}},
     1,
     2,
     2},
    // A flying king jumping one man may stop on any of the four squares beyond.
    {"russian king landings",
     board::Rules::Russian,
     {{0, Checkers::KING2}, {9, Checkers::MAN1}},
     1,
     4,
     4},
    {"russian lone king", board::Rules::Russian, {{14, Checkers::KING2}}, 1, 13, 13},
    {"english lone king", board::Rules::English, {{14, Checkers::KING2}}, 1, 4, 4},
};

TEST(Perft, SmallPositionsCountEveryRouteAndMergeEqualPositions) {
    for (const SmallCase& c : kSmallCases) {
        auto engine = makeEngine(c.rules);
        place(*engine, c.pieces);
        PerftCounter counter(*engine);
        PerftCount count;
        ASSERT_TRUE(counter.count(c.depth, count)) << c.name;
        EXPECT_EQ(count.calls, c.calls) << c.name;
        EXPECT_EQ(count.distinct, c.distinct) << c.name;
    }
}

TEST(Perft, LeavesTheEngineAsItWas) {
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        auto engine = makeEngine(rules);
        // Kings and men of both sides with captures pending.
        place(*engine, {{1, Checkers::KING2},
                        {5, Checkers::MAN2},
                        {10, Checkers::MAN2},
                        {14, Checkers::MAN1},
                        {18, Checkers::KING1},
                        {22, Checkers::MAN1},
                        {25, Checkers::MAN1},
                        {27, Checkers::KING2}});
        const auto before = snapshot(*engine);
        const std::uint64_t nodesBefore = engine->nodes;
        PerftCounter counter(*engine);
        PerftCount count;
        ASSERT_TRUE(counter.count(5, count));
        EXPECT_GT(count.calls, 0u);
        EXPECT_EQ(snapshot(*engine), before);
        EXPECT_EQ(engine->visitor, nullptr);
        EXPECT_EQ(engine->depth, 0);
        EXPECT_EQ(engine->nodes, nodesBefore);
    }
}

TEST(Perft, RefusesDepthsOutOfRange) {
    ECheckers engine;
    PerftCounter counter(engine);
    PerftCount count;
    EXPECT_FALSE(counter.count(0, count));
    EXPECT_FALSE(counter.count(-1, count));
    EXPECT_FALSE(counter.count(PerftCounter::kMaxDepth + 1, count));
    EXPECT_EQ(engine.visitor, nullptr);
}

}  // namespace
