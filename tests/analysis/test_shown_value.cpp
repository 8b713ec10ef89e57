/*
 * Checks how a search value becomes what a person reads: shownValue turns the mover's value into
 * White's, describe puts it in words, valueForWhite makes it a number again, and readValueComment
 * reads written men back.
 */
#include <gtest/gtest.h>

#include "analysis/shown_value.h"
#include "strong/search.h"

using analysis::ShownValue;

// Wins are counted in moves, the plies halved and rounded up: 33 plies make 17 moves and 1 ply
// makes 1. With Black to move the sign turns, so 35 is shown as -0.35.
TEST(ShownValue, MenWinsAndDrawsFromWhitesSide) {
    struct Case {
        int value;
        bool whiteToMove;
        bool provenDraw;
        const char* text;
    } cases[] = {
        {35, true, false, "+0.35"},
        {35, false, false, "-0.35"},
        {0, true, false, "0.00"},
        {-120, true, false, "-1.20"},
        {5, true, false, "+0.05"},
        {0, false, true, "draw"},
        {strong::kWin - 33, true, false, "White wins in 17"},
        {strong::kWin - 1, false, false, "Black wins in 1"},
        {-(strong::kWin - 6), false, false, "White wins in 3"},
        // A win the endgame databases know, 20 plies on.
        {strong::kWinThreshold - 1 - 20, true, false, "White wins in 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysis::describe(analysis::shownValue(c.value, c.whiteToMove, c.provenDraw)),
                  c.text)
            << c.value;
}

TEST(ShownValue, WinsStayAboveAnyValueInMen) {
    const ShownValue slowWin = analysis::shownValue(strong::kWin - 99, true);
    EXPECT_GT(analysis::valueForWhite(slowWin), 5000);
    EXPECT_GT(analysis::valueForWhite(analysis::shownValue(strong::kWin - 3, true)),
              analysis::valueForWhite(slowWin));
    EXPECT_LT(analysis::valueForWhite(analysis::shownValue(strong::kWin - 3, false)), -5000);
}

// A third decimal adds nothing here: -0.125 gives -12, not -13. A whole number, a bare point or
// words after the value make the text no value.
TEST(ShownValue, ValueCommentsReadBackWhatIsWritten) {
    for (int centimen : {0, 35, -35, 120, -1999, 7})
        EXPECT_EQ(analysis::readValueComment(analysis::menText(centimen)), centimen);
    EXPECT_EQ(analysis::readValueComment(" +1.5 "), 150);
    EXPECT_EQ(analysis::readValueComment("-0.125"), -12);
    for (const char* other : {"", "+", "1", "good move", "+0.35 strong", "1.", "12345.00", "."})
        EXPECT_FALSE(analysis::readValueComment(other)) << other;
}
