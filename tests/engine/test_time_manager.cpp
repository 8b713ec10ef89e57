// The strong search's time use, on the time manager's own figures (no
// clock): one legal move answered at once, longer thought while the best
// move changes or the value falls, shorter once it has settled, and the hard
// limit of 1.5 times the budget whatever happens.
#include <gtest/gtest.h>

#include "record/fen.h"
#include "record/notation.h"
#include "strong/search.h"
#include "strong/time_manager.h"

namespace {

strong::Move moveFrom(int from, int to) {
    strong::Move m;
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    return m;
}

// A manager after `depths` completed depths, the best move changing at every
// one when `changing`, the value falling by `fall` a depth.
strong::TimeManager after(int depths, bool changing, int fall) {
    strong::TimeManager time;
    time.start(1.0, 7);
    for (int d = 0; d < depths; ++d) {
        time.completed(moveFrom(changing ? d % 2 : 0, 5), -fall * d);
    }
    return time;
}

TEST(TimeManager, AnswersASingleLegalMoveAfterTheFirstDepth) {
    strong::TimeManager time;
    time.start(1.0, 1);
    time.completed(moveFrom(3, 7), 0);
    EXPECT_TRUE(time.stopAfterDepth(0.0));
}

TEST(TimeManager, ThinksLongerWhileTheBestMoveChangesOrTheValueFalls) {
    const strong::TimeManager settled = after(10, false, 0);
    const strong::TimeManager changing = after(10, true, 0);
    const strong::TimeManager falling = after(10, false, 30);
    EXPECT_TRUE(settled.stopAfterDepth(0.5));
    EXPECT_FALSE(changing.stopAfterDepth(0.5));
    EXPECT_FALSE(falling.stopAfterDepth(0.5));
    // A depth under way ends at the budget once settled, runs on in doubt.
    EXPECT_FALSE(settled.stopWithinDepth(0.99, false));
    EXPECT_TRUE(settled.stopWithinDepth(1.0, false));
    EXPECT_FALSE(changing.stopWithinDepth(1.2, false));
    EXPECT_FALSE(settled.stopWithinDepth(1.2, true));
}

TEST(TimeManager, NeverRunsPastTheHardLimit) {
    for (const strong::TimeManager& time : {after(10, true, 30), after(3, false, 0)}) {
        EXPECT_FALSE(time.stopWithinDepth(1.49, true));
        EXPECT_TRUE(time.stopWithinDepth(1.5, true));
        EXPECT_TRUE(time.stopAfterDepth(1.5));
    }
}

TEST(TimeManager, WithoutABudgetNothingStopsTheSearch) {
    strong::TimeManager time;
    time.start(0, 1);
    time.completed(moveFrom(3, 7), 0);
    EXPECT_FALSE(time.stopAfterDepth(100.0));
    EXPECT_FALSE(time.stopWithinDepth(100.0, false));
}

TEST(TimeManager, TheSearchAnswersAForcedCaptureAtOnce) {
    // Black's only move is the capture 14x23.
    board::Position p;
    std::string error;
    ASSERT_TRUE(fromFen("B:W18,30:B14,1", layoutFor(board::Rules::English, true), p, error))
        << error;
    strong::SearchRequest request;
    request.position = p;
    request.rules = board::Rules::English;
    request.timeMs = 60000;
    strong::Search search(1);
    const strong::SearchResult result = search.run(request);
    ASSERT_TRUE(result.hasMove);
    EXPECT_EQ(result.depth, 1);
    EXPECT_LT(result.nodes, 10u);
}

}  // namespace
