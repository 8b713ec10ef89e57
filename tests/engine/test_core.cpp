// The rules-independent core: square table, position text, plain-move tests,
// history and skill levels. A rule-less engine is enough for all of it.
#include <gtest/gtest.h>

#include <string>

#include "core/checkers.h"
#include "support/test_support.h"

namespace {

using testing_support::kInitialText;
using testing_support::repeated;

using testing_support::place;
using testing_support::snapshot;

// Every rule-dependent slot refuses or finds nothing.
class CoreOnly : public Checkers {
  public:
    bool go1(int, int) override { return false; }
    bool go2_human(int, int) override { return false; }
    int type() const override { return 0; }
    bool checkCapture1() const override { return false; }
    bool checkCapture2() const override { return false; }
    bool checkCapture1(int) const override { return false; }
    // The overrides with reference parameters leave the caller's variable as it was passed in, and
    // the bool ones report no capture.
    void kingMove2(int, int&) override {}
    bool manCapture2(int, int&) override { return false; }
    bool kingCapture2(int, int, int&) override { return false; }
    bool manCapture1(int, int, bool&) override { return false; }
    bool kingCapture1(int, int, bool&) override { return false; }
    bool manCapture2(int, int, bool&) override { return false; }
    bool kingCapture2(int, int, bool&) override { return false; }
};

TEST(SquareTable, MapsEverySquareRowByRow) {
    CoreOnly engine;
    // Two board rows of four squares take 11 entries: squares 0-3 are 6-9, squares 4-7 are 11-14,
    // and square 8 is 17 = 6 + 11. The start of a row lies alternately 5 and 6 entries after the
    // last, so diagonal neighbours are 5 or 6 apart in every row: square 21 is index 34, and its
    // forward squares 16 and 17 are 28 and 29.
    const int expected[32] = {6,  7,  8,  9,  11, 12, 13, 14, 17, 18, 19, 20, 22, 23, 24, 25,
                              28, 29, 30, 31, 33, 34, 35, 36, 39, 40, 41, 42, 44, 45, 46, 47};
    for (int s = 0; s < 32; ++s) {
        EXPECT_EQ(engine.internal(s), expected[s]) << "square " << s;
    }
}

// The 32 playable entries are marked through internal() and the rest counted. Two squares sharing
// an index would leave one entry more unmarked, so the count of 22 also shows that the mapping has
// no duplicates.
TEST(SquareTable, TheOtherTwentyTwoEntriesAreBorder) {
    CoreOnly engine;
    bool playable[Checkers::kBoardSize] = {};
    for (int s = 0; s < 32; ++s) {
        playable[engine.internal(s)] = true;
    }
    int border = 0;
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        if (!playable[i]) {
            ++border;
            EXPECT_EQ(engine.board[i], Checkers::BLOCKED) << "index " << i;
        }
    }
    EXPECT_EQ(border, 22);
}

TEST(NewEngine, StartsOnTheInitialPositionWithItsStartingValues) {
    CoreOnly engine;
    for (int s = 0; s < 32; ++s) {
        // Side 2 has squares 0-11 and side 1 has 20-31, with the two rows 12-19 free between them.
        const int expected = s < 12 ? Checkers::MAN2 : s < 20 ? Checkers::FREE : Checkers::MAN1;
        EXPECT_EQ(engine.item(s), expected) << "square " << s;
    }
    EXPECT_EQ(engine.depth, 0);
    // This is the depth of the BEGINNER level, so an engine whose skill was not set searches as a
    // beginner.
    EXPECT_EQ(engine.maxDepth, 2);
    EXPECT_EQ(engine.target, 0);
    EXPECT_EQ(engine.tieCount, 0);
    for (int v : engine.bestBoard) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_FALSE(engine.can_undo());
    EXPECT_FALSE(engine.can_redo());
}

// Each of the 32 squares gives a one-digit code and one separator, hence 64 characters. The turned
// text is the same because turning sends square s to 31 - s and code c to 6 - c: the 5 on square 0
// becomes a 1 on square 31, where a side-1 man stands anyway, and the free code 3 maps to itself.
TEST(PositionText, InitialPositionIsSixtyFourCharacters) {
    CoreOnly engine;
    EXPECT_EQ(engine.toString(false), kInitialText);
    EXPECT_EQ(kInitialText.size(), 64u);
    EXPECT_EQ(engine.toString(true), kInitialText);
}

TEST(PositionText, TurnedViewSwapsSidesAndMirrorsSquares) {
    CoreOnly engine;
    place(engine, {{0, Checkers::MAN1}, {5, Checkers::KING2}, {31, Checkers::KING1}});
    const std::string turned = engine.toString(true);

    CoreOnly other;
    ASSERT_TRUE(other.fromString(turned));
    // The turned text is read into a second engine so that single squares can be checked: 0 goes
    // to 31, 5 to 26 and 31 to 0.
    EXPECT_EQ(other.item(31), 6 - Checkers::MAN1);
    EXPECT_EQ(other.item(26), 6 - Checkers::KING2);
    EXPECT_EQ(other.item(0), 6 - Checkers::KING1);
    EXPECT_EQ(other.item(12), Checkers::FREE);
    // Turning twice has to give the original text back.
    EXPECT_EQ(other.toString(true), engine.toString(false));
}

TEST(PositionText, RoundTripLeavesEveryEntryAsItWas) {
    CoreOnly engine;
    const int codes[] = {Checkers::MAN1, Checkers::KING1, Checkers::FREE, Checkers::KING2,
                         Checkers::MAN2};
    for (int start = 0; start < 5; ++start) {
        for (int s = 0; s < 32; ++s) {
            // Since 7 % 5 is 2, the code advances by two places per square, and any five squares
            // in a row hold all five codes. Over the five values of start each square holds each
            // code once; square 3 with start 4 gives 25 % 5 = 0, a MAN1.
            engine.board[engine.internal(s)] = codes[(s * 7 + start) % 5];
        }
        const auto before = snapshot(engine);
        ASSERT_TRUE(engine.fromString(engine.toString(false)));
        EXPECT_EQ(snapshot(engine), before);
    }
}

TEST(PositionText, AcceptsAnyWhiteSpaceBetweenAndAfterCodes) {
    CoreOnly engine;
    std::string spaced = repeated("5 ", 12) + repeated("3\n", 8) + repeated("1  ", 12) + "\n";
    // A new engine already shows the initial position, so the board is emptied first; otherwise
    // the comparison below would pass even if fromString wrote nothing.
    place(engine, {});
    ASSERT_TRUE(engine.fromString(spaced));
    EXPECT_EQ(engine.toString(false), kInitialText);
}

TEST(PositionText, RefusesMalformedTextsAndKeepsTheBoard) {
    const std::string full = repeated("3\t", 32);
    const std::string cases[] = {
        "",
        "   \t\n",
        repeated("3\t", 31),                   // too few codes
        full + "3\t",                          // too many codes
        "0\t" + repeated("3\t", 31),           // border code on a square
        "6\t" + repeated("3\t", 31),           // no such piece
        "-1\t" + repeated("3\t", 31),          // negative
        "x\t" + repeated("3\t", 31),           // not a number
        "3.5\t" + repeated("3\t", 31),         // not an integer
        full + "junk",                         // trailing text
        "99999999999\t" + repeated("3\t", 31)  // out of range
    };
    for (const std::string& text : cases) {
        // A fresh engine per text starts with men on 24 squares, while the texts consist mostly of
        // free codes. A parser that wrote squares before it had checked the whole text would wipe
        // men off and fail the snapshot comparison.
        CoreOnly engine;
        const auto before = snapshot(engine);
        EXPECT_FALSE(engine.fromString(text)) << '"' << text << '"';
        EXPECT_EQ(snapshot(engine), before) << '"' << text << '"';
    }
}

TEST(PlainMoves, KingInTheCornerHasOnlyTwoNeighbours) {
    CoreOnly engine;
    // Square 0 is index 6; its neighbours 4 and 5 are 11 and 12, and the entries 5 and 6 before it
    // are border. Each neighbour is then freed in turn, so both directions are tested separately.
    place(engine, {{0, Checkers::KING1}, {4, Checkers::MAN2}, {5, Checkers::MAN2}});
    EXPECT_FALSE(engine.checkMove1());
    place(engine, {{0, Checkers::KING1}, {5, Checkers::MAN2}});
    EXPECT_TRUE(engine.checkMove1());
    // The overload with an argument takes a board index, not a square number, hence the call to
    // internal().
    EXPECT_TRUE(engine.checkMove1(engine.internal(0)));
    place(engine, {{0, Checkers::KING1}, {4, Checkers::MAN2}});
    EXPECT_TRUE(engine.checkMove1());
}

TEST(PlainMoves, ManMovesOnlyForward) {
    CoreOnly engine;
    // Side-1 man with both forward squares taken but free squares behind it.
    place(engine, {{21, Checkers::MAN1}, {16, Checkers::MAN2}, {17, Checkers::MAN2}});
    EXPECT_FALSE(engine.checkMove1());
    // Side-2 man on the bottom row cannot move forward off the board.
    place(engine, {{29, Checkers::MAN2}});
    EXPECT_FALSE(engine.checkMove2());
    place(engine, {{29, Checkers::KING2}});
    EXPECT_TRUE(engine.checkMove2());
}

TEST(PlainMoves, PiecesThatCanOnlyCaptureHaveNoPlainMove) {
    CoreOnly engine;
    // Side-1 man on 21 blocked by side-2 men on 16 and 17, with 12 free behind 16.
    place(engine,
          {{21, Checkers::MAN1}, {16, Checkers::MAN2}, {17, Checkers::MAN2}, {13, Checkers::MAN2}});
    // The man could jump to 12 or 14, but checkMove1 counts single steps and leaves captures to
    // the checkCapture methods.
    EXPECT_FALSE(engine.checkMove1());
    // Side 2 can step from 16 to 20 or from 17 to 22; its man on 13 is blocked by its own men.
    EXPECT_TRUE(engine.checkMove2());
}

TEST(PlainMoves, ASideWithoutPiecesCannotMove) {
    CoreOnly engine;
    // The test depends on place() emptying the squares it is not given: side-1 men left from the
    // initial position would have moves.
    place(engine, {{12, Checkers::MAN2}});
    EXPECT_FALSE(engine.checkMove1());
    place(engine, {{20, Checkers::KING1}});
    EXPECT_FALSE(engine.checkMove2());
}

// Neither call may push the current board onto the opposite list, or a position nobody recorded
// could be reached later.
TEST(History, EmptyStacksDoNothing) {
    CoreOnly engine;
    const auto before = snapshot(engine);
    engine.undo();
    engine.redo();
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_TRUE(engine.undoList.empty());
    EXPECT_TRUE(engine.redoList.empty());
}

TEST(History, UndoAndRedoWalkThroughRecordedPositions) {
    CoreOnly engine;
    const std::string p0 = engine.toString(false);
    place(engine, {{20, Checkers::MAN1}});
    const std::string p1 = engine.toString(false);
    place(engine, {{16, Checkers::MAN1}});
    const std::string p2 = engine.toString(false);

    // Positions recorded before two moves; the board shows the latest.
    engine.save_undo(p0);
    engine.save_undo(p1);
    engine.fromString(p2);

    // Each undo puts the position it leaves on the redo list: the board goes from p2 to p1 to p0,
    // and redo gathers p2, then p1.
    engine.undo();
    EXPECT_EQ(engine.toString(false), p1);
    engine.undo();
    EXPECT_EQ(engine.toString(false), p0);
    EXPECT_FALSE(engine.can_undo());
    EXPECT_EQ(engine.redoList.size(), 2u);

    engine.redo();
    EXPECT_EQ(engine.toString(false), p1);
    engine.redo();
    EXPECT_EQ(engine.toString(false), p2);
    EXPECT_FALSE(engine.can_redo());
    // Redo has recorded the positions it left, in their old order, so the history is as it was
    // before the first undo.
    EXPECT_EQ(engine.undoList, (std::vector<std::string>{p0, p1}));
}

TEST(History, ANewRecordEmptiesRedo) {
    CoreOnly engine;
    const std::string p0 = engine.toString(false);
    engine.save_undo(p0);
    engine.undo();
    ASSERT_TRUE(engine.can_redo());
    engine.save_undo(p0);
    EXPECT_FALSE(engine.can_redo());
    // Clearing a vector normally keeps its capacity, so zero here requires the storage itself to
    // be given up.
    EXPECT_EQ(engine.redoList.capacity(), 0u) << "the redo list's storage is released";
    EXPECT_EQ(engine.undoList, std::vector<std::string>{p0});
}

TEST(SkillLevels, IndexAndLevelMapOntoEachOther) {
    const Checkers::GameSkill levels[] = {Checkers::BEGINNER, Checkers::NOVICE, Checkers::AVERAGE,
                                          Checkers::GOOD,     Checkers::EXPERT, Checkers::MASTER};
    // The enumerator's value is itself the search depth. The steps are uneven, so an index cannot
    // be turned into a level by arithmetic: index 2 is depth 6, but index 3 is 7.
    const int depths[] = {2, 4, 6, 7, 8, 9};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(Checkers::index2skill(index), levels[index]);
        EXPECT_EQ(static_cast<int>(levels[index]), depths[index]);
        EXPECT_EQ(Checkers::skill2index(levels[index]), index);
    }
    // A negative index falls back to the lowest level.
    EXPECT_EQ(Checkers::index2skill(-3), Checkers::BEGINNER);
}

TEST(SkillLevels, SetSkillSetsTheSearchDepth) {
    CoreOnly engine;
    engine.setSkill(Checkers::EXPERT);
    EXPECT_EQ(engine.maxDepth, 8);
}

}  // namespace
