// Square names, move texts both ways and FEN, for the four colour layouts.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "record/fen.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

// Russian rules give White the first move and name squares by letters; English rules give Black
// the first move and name them by numbers. Expected colours and texts therefore differ between R
// and E even where the drawn squares agree.
constexpr board::Rules R = board::Rules::Russian;
constexpr board::Rules E = board::Rules::English;

// Expected values for one layout. Drawn squares run from 0 at the top left to 31 at the bottom
// right, four to a row, and side 1 starts at the bottom whatever its colour. Side 1 therefore
// opens towards lower squares (21 to 17) and side 2 towards higher ones (10 to 14).
struct LayoutCase {
    board::Rules rules;
    bool humanFirst;
    bool side1IsWhite;
    const char* topLeft;      // drawn square 0
    const char* bottomLeft;   // drawn square 28
    const char* bottomRight;  // drawn square 31
    bool side1Opens;          // which side makes the first move
    int openFrom, openTo;     // a first move, drawn squares
    const char* opening;
};

// Turning the board maps drawn square s to 31 - s: Russian c3 is 21 with White at the bottom and
// 31 - 21 = 10 with Black there. English numbers are 32 - s when side 1 is Black and s + 1 when it
// is White, so 11 is drawn square 21 in one layout and 10 in the other.
const LayoutCase kLayouts[] = {
    {R, true, true, "b8", "a1", "g1", true, 21, 17, "c3-d4"},
    {R, false, false, "g1", "h8", "b8", false, 10, 14, "c3-d4"},
    {E, true, false, "32", "4", "1", true, 21, 17, "11-15"},
    {E, false, true, "1", "29", "32", false, 10, 14, "11-15"},
};

TEST(Notation, SquaresAndFirstMovesInEveryLayout) {
    for (const LayoutCase& c : kLayouts) {
        const Layout layout = layoutFor(c.rules, c.humanFirst);
        SCOPED_TRACE(std::to_string(board::checkersRulesOf(c.rules)) +
                     (c.humanFirst ? " human first" : " human second"));
        EXPECT_EQ(layout.side1IsWhite, c.side1IsWhite);
        EXPECT_EQ(side1MovesFirst(layout), c.side1Opens);
        EXPECT_EQ(squareName(0, layout), c.topLeft);
        EXPECT_EQ(squareName(28, layout), c.bottomLeft);
        EXPECT_EQ(squareName(31, layout), c.bottomRight);
        for (int s = 0; s < Checkers::kSquares; ++s) {
            EXPECT_EQ(parseSquare(squareName(s, layout), layout), s);
            // The plain number must be readable even where squareName gives letters: with White at
            // the bottom, Russian c3 is drawn square 21 and number 22.
            EXPECT_EQ(parseSquare(std::to_string(squareNumber(s, layout)), layout), s);
        }
        auto engine = makeEngine(c.rules);
        const std::vector<LegalMove> moves = legalMoves(*engine, c.side1Opens);
        // Of the four men in the front row one stands at the edge with a single step and three
        // have two steps each, 1 + 3 * 2 = 7.
        ASSERT_EQ(moves.size(), 7u);
        const int k = findMove(c.opening, moves, layout);
        ASSERT_GE(k, 0);
        EXPECT_EQ(moves[k].from, c.openFrom);
        EXPECT_EQ(moves[k].to(), c.openTo);
        EXPECT_EQ(moveText(moves[k], moves, layout), c.opening);
        for (const LegalMove& m : moves) {
            // The pointer difference is the index of m, which works only because m is a reference
            // into the vector. Two legal moves sharing one text would fail here, as findMove could
            // not lead back to both.
            EXPECT_EQ(findMove(moveText(m, moves, layout), moves, layout), &m - &moves[0]);
        }
    }
    // Russian a1 is at the top right as drawn when the person is Black.
    EXPECT_EQ(squareName(3, layoutFor(R, false)), "a1");
}

// Two routes with one start and end that take different pieces, and the
// position without a piece where one route is left. English: drawn squares
// 25 -> 16 -> 9 and 25 -> 18 -> 9. Russian (men capture backwards too, so the
// diamond would go round): e3:c5:a7 and e3:g5:e7:c5:a7 as White sees it.
struct CaptureCase {
    board::Rules rules;
    bool humanFirst;
    // In the English rows both routes take two pieces, so "short" and "long" differ in length only
    // in the Russian rows.
    const char* shortRoute;
    const char* longRoute;
    const char* single;
};

// The drawn route 25, 16, 9 is 7, 16, 23 when the English number is 32 - s, and 26, 17, 10 when it
// is s + 1. The Russian rows turn in the same way: e3 is drawn square 22, which is d6 when Black
// sits at the bottom.
const CaptureCase kCaptures[] = {
    {R, true, "e3:c5:a7", "e3:g5:e7:c5:a7", "e3:a7"},
    {R, false, "d6:f4:h2", "d6:b4:d2:f4:h2", "d6:h2"},
    {E, true, "7x16x23", "7x14x23", "7x23"},
    {E, false, "26x17x10", "26x19x10", "26x10"},
};

// Places pieces by drawn square, so one set-up serves both layouts of a rule set and only the
// texts change. Side 1 has the lone man in each position.
void placeCase(Checkers& engine, bool both) {
    using testing_support::place;
    constexpr int M1 = Checkers::MAN1;
    constexpr int M2 = Checkers::MAN2;
    if (engine.type() == board::checkersRulesOf(R)) {
        // e3 = 22, d4 = 17, b6 = 8, f4 = 18, f6 = 10, d6 = 9.
        if (both) {
            // The short route jumps 17 and 8; the long one jumps 18, 10, 9 and then 8. Both end on
            // a7.
            place(engine, {{22, M1}, {17, M2}, {8, M2}, {18, M2}, {10, M2}, {9, M2}});
        } else {
            // Removing 18 (f4) is enough, because the long route starts by jumping it. The man can
            // still go e3:c5:e7:g5, but that ends on g5, so e3:a7 names a single capture.
            place(engine, {{22, M1}, {17, M2}, {8, M2}, {10, M2}, {9, M2}});
        }
    } else if (both) {
        // From 25 the man jumps 21 and 13 by way of 16, or 22 and 14 by way of 18, landing on 9
        // either way. Without 22 and 14 only the first way is left.
        place(engine, {{25, M1}, {21, M2}, {13, M2}, {22, M2}, {14, M2}});
    } else {
        place(engine, {{25, M1}, {21, M2}, {13, M2}});
    }
}

TEST(Notation, CaptureTextsNameTheRouteOnlyWhenNeeded) {
    for (const CaptureCase& c : kCaptures) {
        const Layout layout = layoutFor(c.rules, c.humanFirst);
        SCOPED_TRACE(c.single);
        auto engine = makeEngine(c.rules);
        placeCase(*engine, true);
        const std::vector<LegalMove> all = legalMoves(*engine, true);
        // The routes are looked up by text, so the order of the legal moves does not matter. An
        // index left at -1 means that moveText did not write that route in full.
        int shortK = -1;
        int longK = -1;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const std::string text = moveText(all[k], all, layout);
            if (text == c.shortRoute) {
                shortK = static_cast<int>(k);
            } else if (text == c.longRoute) {
                longK = static_cast<int>(k);
            }
        }
        ASSERT_GE(shortK, 0);
        ASSERT_GE(longK, 0);
        EXPECT_EQ(findMove(c.shortRoute, all, layout), shortK);
        EXPECT_EQ(findMove(c.longRoute, all, layout), longK);
        // Start and end alone fit both routes, and findMove gives the same -1 as for an illegal
        // move instead of picking one of them.
        EXPECT_EQ(findMove(c.single, all, layout), -1) << "ambiguous";

        placeCase(*engine, false);
        const std::vector<LegalMove> fewer = legalMoves(*engine, true);
        const int k = findMove(c.single, fewer, layout);
        ASSERT_GE(k, 0);
        EXPECT_EQ(moveText(fewer[k], fewer, layout), c.single);
        EXPECT_EQ(findMove(c.shortRoute, fewer, layout), k) << "the full path";
    }
}

TEST(Notation, ReadsTheWaysMovesAreWritten) {
    const Layout layout = layoutFor(R, true);
    auto engine = makeEngine(R);
    const std::vector<LegalMove> opening = legalMoves(*engine, true);
    // A flying king over two pieces on one line: any landing square before the second.
    testing_support::place(*engine,
                           {{28, Checkers::KING1}, {21, Checkers::MAN2}, {10, Checkers::MAN2}});
    // From a1 the king takes c3 and f6, may land on d4 or e5 between them, and ends on g7 or h8.
    // Either middle square gives the same captures, so a1:g7 is not ambiguous, while b2 lies
    // before the first piece and is no landing square.
    const std::vector<LegalMove> king = legalMoves(*engine, true);
    struct Case {
        const std::vector<LegalMove>* moves;
        const char* text;
        bool found;
    };
    // Letter case, the separator of a plain move and a trailing !? make no difference. The numbers
    // 21-17 mean a3-b4 here, since a number is the drawn square plus one. A missing, unknown or
    // extra square finds nothing.
    const Case cases[] = {
        {&opening, "c3-d4", true},  {&opening, "C3-D4", true},  {&opening, "c3xd4", true},
        {&opening, "c3:d4", true},  {&opening, "21-17", true},  {&opening, "c3-d4!?", true},
        {&opening, "c3-e5", false}, {&opening, "c3", false},    {&opening, "c3-", false},
        {&opening, "", false},      {&opening, "zz-d4", false}, {&opening, "c3-d4-e5", false},
        {&opening, "99-17", false}, {&king, "a1:g7", true},     {&king, "a1:d4:g7", true},
        {&king, "a1:e5:g7", true},  {&king, "a1:b2:g7", false}, {&king, "a1:h8", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findMove(c.text, *c.moves, layout) >= 0, c.found) << c.text;
    }
}

TEST(Fen, InitialPositionInEveryLayout) {
    const std::string initial = testing_support::kInitialText;
    // One piece list fits all four layouts because White starts on 21 to 32 and Black on 1 to 12
    // under both rule sets; turning the board changes the drawn squares, not the numbers.
    const std::string pieces = ":W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";
    for (const LayoutCase& c : kLayouts) {
        const Layout layout = layoutFor(c.rules, c.humanFirst);
        const bool whiteFirst = c.rules == R;
        EXPECT_EQ(toFen(initial, side1MovesFirst(layout), layout),
                  (whiteFirst ? "W" : "B") + pieces);
        FenPosition read;
        std::string error;
        ASSERT_TRUE(fromFen((whiteFirst ? "W" : "B") + pieces, layout, read, error)) << error;
        EXPECT_EQ(read.position, initial);
        EXPECT_EQ(read.side1ToMove, side1MovesFirst(layout));
    }
}

TEST(Fen, RoundTripsRandomPositions) {
    std::mt19937 random(3);
    for (const LayoutCase& c : kLayouts) {
        const Layout layout = layoutFor(c.rules, c.humanFirst);
        for (int n = 0; n < 100; ++n) {
            std::string text;
            int pieces[2] = {0, 0};  // a side has at most 12
            for (int s = 0; s < Checkers::kSquares; ++s) {
                int code = 1 + static_cast<int>(random() % 5);
                // fromFen refuses a man on its crowning row, which is drawn squares 0 to 3 for
                // side 1 and 28 to 31 for side 2, so such a man becomes an empty square.
                if ((code == Checkers::MAN1 && s < 4) || (code == Checkers::MAN2 && s >= 28)) {
                    code = Checkers::FREE;
                }
                // The increment runs only for occupied squares, and the bool index puts side 1 in
                // pieces[1]. From the thirteenth piece of a side on, the square is emptied.
                if (code != Checkers::FREE && ++pieces[Checkers::isSide1(code)] > 12) {
                    code = Checkers::FREE;
                }
                // The tab follows the last square as well; fromFen has to produce exactly this
                // format for the comparison below to hold.
                text += std::to_string(code) + "\t";
            }
            const bool side1 = random() % 2 == 0;
            FenPosition read;
            std::string error;
            ASSERT_TRUE(fromFen(toFen(text, side1, layout), layout, read, error)) << error;
            EXPECT_EQ(read.position, text);
            EXPECT_EQ(read.side1ToMove, side1);
        }
    }
}

TEST(Fen, OddButReadableAndUnreadable) {
    const Layout russian = layoutFor(R, true);
    const Layout english = layoutFor(E, false);
    struct Case {
        const Layout* layout;
        const char* fen;
        const char* expected;  // the FEN written back, or nullptr for a refusal
    };
    // Ranges are written back as single squares, White's list comes first, and a missing list
    // becomes an empty one. K before a range applies to the whole of it, so K1-20 is twenty kings.
    // Letter squares are read in the Russian layout only.
    const Case cases[] = {
        {&english, "B:W21-32:B1-12",
         "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,"
         "10,11,12"},
        {&english, " W : W 21 , K22 : B k1 . ", "W:W21,K22:BK1"},
        {&english, "W:W:B", "W:W:B"},
        {&english, "W", "W:W:B"},
        {&english, "B:B5:W30", "B:W30:B5"},
        {&english, "W:W25,,26,:B3", "W:W25,26:B3"},
        {&russian, "W:Wc3,Ke1:Bh8", "W:W22,K31:B4"},
        {&russian, "\"W:W21:B4.\"", "W:W21:B4"},
        {&english, "X:W21", nullptr},
        {&english, "W:W33", nullptr},
        {&english, "W:W21,21", nullptr},
        {&english, "W:W21:B21", nullptr},
        {&english, "W:Wc3", nullptr},
        {&english, "W:Q1", nullptr},
        {&english, "W:W1-40", nullptr},
        {&english, "W:W12-1", nullptr},
        {&english, "W:W1", nullptr},   // a white man on its crowning row
        {&english, "W:B30", nullptr},  // a black man on its crowning row
        {&english, "W:W21:W22", nullptr},
        {&russian, "W:Wz9", nullptr},
        {&english, "", nullptr},
        {&english, "B:W20-32:B1-12", nullptr},  // 13 white men
        {&english, "W:WK1-20:B", nullptr},      // 20 kings
        {&russian, "W:W:BK1-13", nullptr},
    };
    for (const Case& c : cases) {
        FenPosition read;
        // A marker value: after a refusal it must still be there, which shows that fromFen leaves
        // its output alone when it fails.
        read.position = "untouched";
        std::string error;
        const bool ok = fromFen(c.fen, *c.layout, read, error);
        EXPECT_EQ(ok, c.expected != nullptr) << c.fen << ": " << error;
        if (ok && c.expected != nullptr) {
            EXPECT_EQ(toFen(read.position, read.side1ToMove, *c.layout), c.expected) << c.fen;
        } else {
            EXPECT_EQ(read.position, "untouched");
            EXPECT_NE(error.find("FEN"), std::string::npos) << error;
        }
    }
}

// The refusal gives the reason, and the text on one line, cut when long.
TEST(Fen, RefusalSaysWhy) {
    struct Case {
        board::Rules rules;
        // A std::string rather than a char pointer, because one case holds a zero byte that would
        // end a C string early.
        std::string fen;
        const char* message;
    };
    // In the long case each run of line breaks becomes one space, and the quotation stops after 40
    // characters with an ellipsis. The last literal is split after \0 so that the digit 1 is not
    // taken into the octal escape; its length is 5 + 4 = 9 bytes.
    const Case cases[] = {
        {E, "B:W20-32:B1-12", "White has 13 pieces, more than the 12 a side starts with"},
        {R, "W:W:BK1-20", "Black has 20 pieces, more than the 12"},
        {E, "W:W1:B5", "a man on its crowning row at 1"},
        {E, "W:W1", "FEN \"W:W1\": a man"},
        {E, "W:W21,\n22,\n\n23:B1,2,3,4,5,6,7,8,9,10,11,12,13,14",
         "FEN \"W:W21, 22, 23:B1,2,3,4,5,6,7,8,9,10,11,1\xE2\x80\xA6\": Black has 14"},
        {E,
         std::string("W:W2\0"
                     "1:B5",
                     9),
         "bad square \"2\\x001\""},
    };
    for (const Case& c : cases) {
        FenPosition read;
        std::string error;
        EXPECT_FALSE(fromFen(c.fen, layoutFor(c.rules, true), read, error)) << c.fen;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
