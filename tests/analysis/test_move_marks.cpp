#include <gtest/gtest.h>

#include "analysis/move_marks.h"
#include "strong/search.h"

using analysis::MoveMark;

namespace {

constexpr int kWinIn(int plies) {
    return strong::kWin - plies;
}

}  // namespace

TEST(MoveMarks, ByTheValueLostAgainstTheBestMove) {
    struct Case {
        int best;
        int played;
        MoveMark mark;
    } cases[] = {
        {20, 20, MoveMark::NoMark},
        {20, -19, MoveMark::NoMark},   // 0.39 lost: within the wander of a search
        {20, -20, MoveMark::Dubious},  // 0.40
        {0, -69, MoveMark::Dubious},
        {0, -70, MoveMark::Mistake},  // most of a man
        {130, -19, MoveMark::Mistake},
        {130, -20, MoveMark::Blunder},  // a man and a half
        {-100, -400, MoveMark::Blunder},
        {30, 60, MoveMark::NoMark},                   // the move played was seen better
        {600, 420, MoveMark::NoMark},                 // won clearly either way
        {-450, -900, MoveMark::NoMark},               // lost clearly either way
        {900, 250, MoveMark::Blunder},                // four men and more down to 2.50
        {kWinIn(21), 250, MoveMark::Blunder},         // a win thrown away
        {kWinIn(9), 0, MoveMark::Blunder},            // a win to a draw
        {0, -kWinIn(40), MoveMark::Blunder},          // a draw to a loss
        {kWinIn(9), kWinIn(31), MoveMark::NoMark},    // a slower win is still a win
        {-kWinIn(30), -kWinIn(4), MoveMark::NoMark},  // lost either way
        {-300, -kWinIn(40), MoveMark::Blunder},       // a bad position to a lost one
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysis::markOfMove(c.best, c.played), c.mark) << c.best << " " << c.played;
}

TEST(MoveMarks, AnOnlyMoveLeavesTheOthersAMistakeBehind) {
    EXPECT_TRUE(analysis::onlyMove(0, -70));
    EXPECT_TRUE(analysis::onlyMove(kWinIn(11), 0));
    EXPECT_FALSE(analysis::onlyMove(0, -69));
    EXPECT_FALSE(analysis::onlyMove(kWinIn(11), kWinIn(15)));
}

TEST(MoveMarks, NagsAndSuffixesOfPdn) {
    struct Case {
        MoveMark mark;
        int nag;
        const char* text;
    } cases[] = {
        {MoveMark::Good, 1, "!"},         {MoveMark::Mistake, 2, "?"},
        {MoveMark::Brilliant, 3, "!!"},   {MoveMark::Blunder, 4, "??"},
        {MoveMark::Interesting, 5, "!?"}, {MoveMark::Dubious, 6, "?!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analysis::nagOf(c.mark), c.nag);
        EXPECT_EQ(analysis::markOfNag(c.nag), c.mark);
        EXPECT_EQ(analysis::markText(c.mark), c.text);
        EXPECT_EQ(analysis::markOfSuffix(c.text), c.mark);
    }
    EXPECT_EQ(analysis::markOfNag(7), MoveMark::NoMark);
    EXPECT_EQ(analysis::markOfNag(0), MoveMark::NoMark);
    EXPECT_FALSE(analysis::markOfSuffix("???"));
    EXPECT_EQ(analysis::markText(MoveMark::NoMark), "");
}
