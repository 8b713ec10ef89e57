// The legal-move list against the player moves (go1 / go2_human) and the
// search's generators, and the routes it writes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/board_adapter.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "rules/rules.h"
#include "support/move_sets.h"
#include "support/random_positions.h"
#include "support/simulated_moves.h"
#include "support/test_support.h"

namespace {

using testing_support::Board;
using testing_support::snapshot;

// Sends a text through the scratch engine of the given rules, so that it ends up in the same form
// as a snapshot and the two can be compared directly.
Board boardOfText(int rules, const std::string& text) {
    Checkers& scratch = *invariants::scratchFor(rules);
    EXPECT_TRUE(scratch.fromString(text)) << text;
    return snapshot(scratch);
}

// Pieces on random squares; men never on their own crowning row.
std::string randomPosition(std::mt19937& random) {
    // From 3 to 8 squares in ten are occupied, one density for the whole board, so the positions
    // range from thin to crowded.
    const int density = 3 + static_cast<int>(random() % 6);
    std::string text;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        int code = Checkers::FREE;
        if (static_cast<int>(random() % 10) < density) {
            // Of ten pieces on average four are men of each side and one a king of each side.
            const int r = static_cast<int>(random() % 10);
            code = r < 4   ? Checkers::MAN1
                   : r < 8 ? Checkers::MAN2
                   : r < 9 ? Checkers::KING1
                           : Checkers::KING2;
            // Side 1 crowns on squares 0 to 3 and side 2 on 28 to 31. A man drawn there is dropped
            // and not drawn again, so the square stays free.
            if ((code == Checkers::MAN1 && s < 4) || (code == Checkers::MAN2 && s >= 28)) {
                code = Checkers::FREE;
            }
        }
        text += std::to_string(code) + "\t";
    }
    return text;
}

using Ends = std::tuple<int, int, Board>;

// Everything the list must agree with, for one side of one position: the
// player moves and the search's generators, which agree with each other.
void checkAgreement(Checkers& engine, bool side1) {
    const std::string where =
        std::string(side1 ? "side 1" : "side 2") + " in " + engine.toString(false);
    const Board before = snapshot(engine);
    const std::vector<LegalMove> moves = legalMoves(engine, side1);
    // Listing the moves must leave the engine's board as it was, since the checks below and the
    // callers go on using it.
    ASSERT_EQ(snapshot(engine), before) << where;

    std::vector<move_sets::Move> player, generated;
    // An empty text means that the player moves and the generators agree. Both lists are filled by
    // this call and must not be read before it.
    ASSERT_EQ(move_sets::checkAgreement(engine, side1 ? 1 : 2, player, generated), "") << where;

    // Routes that share start, end and resulting board fall together in these sets. A man going
    // round four pieces and back to its own square can do so both ways, which gives two routes but
    // one entry here.
    std::set<Ends> listed;
    for (const LegalMove& m : moves) {
        ASSERT_FALSE(m.path.empty()) << where;
        // Each captured piece has its own landing square, so the path is as long as the list of
        // captures; a quiet move has a single landing square.
        ASSERT_EQ(m.path.size(), m.isCapture() ? m.captured.size() : 1u) << where;
        listed.insert({m.from, m.to(), boardOfText(engine.type(), board::toText(m.after))});
    }
    std::set<Ends> searched;
    for (const move_sets::Move& g : generated) {
        searched.insert({g.from, g.to, g.after});
    }
    EXPECT_EQ(listed, searched) << where;
    // The sets above would hide a route listed twice, so the list itself is compared pair by pair,
    // by squares and captures.
    for (std::size_t a = 0; a < moves.size(); ++a) {
        for (std::size_t b = a + 1; b < moves.size(); ++b) {
            EXPECT_FALSE(moves[a].from == moves[b].from && moves[a].path == moves[b].path &&
                         moves[a].captured == moves[b].captured)
                << where << ": a route listed twice";
        }
    }
}

TEST(LegalMoves, AgreeWithPlayerMovesAndGeneratorsOnRandomPositions) {
    // The seed is fixed, so a failure comes back with the same position on the next run.
    std::mt19937 random(14);
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        auto engine = makeEngine(rules);
        for (int n = 0; n < 400; ++n) {
            ASSERT_TRUE(engine->fromString(randomPosition(random)));
            checkAgreement(*engine, true);
            // Both sides are checked on the same board, with no regard to whose turn it might be.
            checkAgreement(*engine, false);
        }
    }
}

// Positions of real play: random legal moves from the start.
TEST(LegalMoves, AgreeAlongRandomGames) {
    std::mt19937 random(1414);
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        auto engine = makeEngine(rules);
        for (int game = 0; game < 6; ++game) {
            engine->fromString(testing_support::kInitialText);
            // Side 1 begins the even games and side 2 the odd ones.
            bool side1 = game % 2 == 0;
            for (int ply = 0; ply < 60; ++ply) {
                checkAgreement(*engine, side1);
                const std::vector<LegalMove> moves = legalMoves(*engine, side1);
                // A side without moves has lost, and an empty list would also make the remainder
                // below a division by zero.
                if (moves.empty()) {
                    break;
                }
                playMove(*engine, moves[random() % moves.size()], side1);
                side1 = !side1;
            }
        }
    }
}

// The route enumerator against the routes played out on the engine's board:
// the same list, entry by entry, in the same order.
void expectSameAsSimulated(const board::Position& position, board::Rules rules) {
    auto engine = makeEngine(rules);
    // The simulated list is played out on an engine, while the other comes from the position
    // alone, which carries the side to move in toMove.
    ASSERT_TRUE(board::toEngine(position, *engine));
    const bool side1 = position.toMove == board::kSide1;
    const std::vector<LegalMove> simulated = simulated_moves::simulatedMoves(*engine, side1);
    const std::vector<LegalMove> listed = legalMoves(position, rules);
    const std::string where = std::string(side1 ? "side 1" : "side 2") + " in " +
                              board::toText(position) +
                              (rules == board::Rules::Russian ? " (Russian)" : " (English)");
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(listed.size(), simulated.size()) << where;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const LegalMove& a = listed[k];
        const LegalMove& b = simulated[k];
        // The order counts as well: the same moves in another order fail here.
        EXPECT_TRUE(a.from == b.from && a.path == b.path && a.captured == b.captured &&
                    a.crowns == b.crowns && a.after == b.after)
            << where << ": move " << k << " from " << a.from << " against " << b.from;
    }
}

TEST(LegalMoves, RoutesAreTheSimulatedOnesInTheirOrder) {
    std::mt19937 random(2718);
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        for (int n = 0; n < 1500; ++n) {
            // Sparse and crowded boards, few kings and many, and positions of play.
            const int kingPercent = n % 3 == 0 ? 0 : n % 3 == 1 ? 25 : 70;
            // The number passed runs from 4 to 12 and goes with king percentages of 0, 25 and 70
            // in turn.
            expectSameAsSimulated(random_positions::scattered(random, 4 + n % 9, kingPercent),
                                  rules);
            expectSameAsSimulated(random_positions::played(random, rules, n % 70), rules);
        }
    }
}

TEST(LegalMoves, PlayMoveRecordsSideOneLikeGo1) {
    std::mt19937 random(7);
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        // Two engines get the same position: one plays through playMove, the other through go1,
        // and then the boards and both histories are compared.
        auto played = makeEngine(rules);
        auto reference = makeEngine(rules);
        for (int n = 0; n < 200; ++n) {
            const std::string text = randomPosition(random);
            played->fromString(text);
            const std::vector<LegalMove> moves = legalMoves(*played, true);
            if (moves.empty()) {
                continue;
            }
            const LegalMove& m = moves[random() % moves.size()];
            // go1 is told just the start and the end. When two routes share both, it could take
            // another one than m, so such moves are passed over.
            const bool unique = std::count_if(moves.begin(), moves.end(), [&](const LegalMove& k) {
                                    return k.from == m.from && k.to() == m.to();
                                }) == 1;
            if (!unique) {
                continue;
            }
            // Both histories begin with a known entry, so an addition or a clearing shows up in
            // the comparison.
            played->undoList = {"u"};
            played->redoList = {"r"};
            reference->fromString(text);
            reference->undoList = {"u"};
            reference->redoList = {"r"};
            playMove(*played, m, true);
            ASSERT_TRUE(reference->go1(m.from, m.to()));
            EXPECT_EQ(played->toString(false), reference->toString(false));
            EXPECT_EQ(played->undoList, reference->undoList);
            EXPECT_EQ(played->redoList, reference->redoList);

            // Side 2 is not recorded, as go2_human does not record.
            played->fromString(text);
            const std::vector<LegalMove> replies = legalMoves(*played, false);
            if (!replies.empty()) {
                // Copied after the position is loaded and just before the move, so a difference
                // can come from playMove alone.
                const std::vector<std::string> undo = played->undoList;
                playMove(*played, replies.front(), false);
                EXPECT_EQ(played->undoList, undo);
                // Side 2 has moved, so the board is read back with side 1 to move, as the listed
                // result has it.
                EXPECT_EQ(board::fromEngine(*played, board::kSide1), replies.front().after);
            }
        }
    }
}

// Builds a position from square names seen with White (side 1) at the bottom.
struct Piece {
    const char* square;
    int code;
};

std::unique_ptr<Checkers> positionOf(board::Rules rules, std::initializer_list<Piece> pieces) {
    auto engine = makeEngine(rules);
    const Layout layout = layoutFor(rules, rules == board::Rules::Russian);
    // Placing no pieces clears the starting position from the new engine.
    testing_support::place(*engine, {});
    for (const Piece& p : pieces) {
        const int square = parseSquare(p.square, layout);
        EXPECT_GE(square, 0) << p.square;
        // The engine's board has a border, so a drawn square has to be turned into its index there
        // first.
        engine->board[engine->internal(square)] = p.code;
    }
    return engine;
}

// Writes each route as start and landing squares, then the captures in order, with K for a
// crowning: "f6:d8:a5 x e7 b6 K". The result is a set, so the order of the move list plays no part
// in the comparisons.
std::set<std::string> routeTexts(Checkers& engine, bool side1) {
    const Layout layout =
        layoutFor(board::rulesOf(engine.type()), engine.type() == Checkers::RUSSIAN);
    std::set<std::string> texts;
    const std::vector<LegalMove> moves = legalMoves(engine, side1);
    for (const LegalMove& m : moves) {
        std::string text = squareName(m.from, layout);
        for (int s : m.path) {
            text += ":" + squareName(s, layout);
        }
        text += " x";
        for (int s : m.captured) {
            text += " " + squareName(s, layout);
        }
        texts.insert(text + (m.crowns ? " K" : ""));
    }
    return texts;
}

constexpr int M1 = Checkers::MAN1;
constexpr int K1 = Checkers::KING1;
constexpr int M2 = Checkers::MAN2;
constexpr int K2 = Checkers::KING2;

TEST(LegalMoves, RussianRoutesThroughTheSameStartAndEnd) {
    auto engine =
        positionOf(board::Rules::Russian,
                   {{"e3", M1}, {"d4", M2}, {"b6", M2}, {"f4", M2}, {"f6", M2}, {"d6", M2}});
    const std::set<std::string> texts = routeTexts(*engine, true);
    // The man reaches a7 in two ways, over two pieces or over four. The tests ask whether a route
    // is there and not for the whole set, so further routes do not disturb them.
    EXPECT_TRUE(texts.count("e3:c5:a7 x d4 b6")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(texts.count("e3:g5:e7:c5:a7 x f4 f6 d6 b6")) << ::testing::PrintToString(texts);
    // Round the four pieces back to its own square.
    EXPECT_TRUE(texts.count("e3:c5:e7:g5:e3 x d4 d6 f6 f4")) << ::testing::PrintToString(texts);
    // This route and the long one to a7 are the same up to c5 and part there, over d4 or over b6.
    // It also needs e3 to count as free once the man has left it.
    EXPECT_TRUE(texts.count("e3:g5:e7:c5:e3 x f4 f6 d6 d4")) << ::testing::PrintToString(texts);
}

TEST(LegalMoves, RussianKingRouteEndsOnEverySquareBeyond) {
    // The king may stop on each of the five squares behind c3. The man on h6 stands on the edge
    // with no square beyond it, so no landing leads to a second capture.
    auto engine = positionOf(board::Rules::Russian, {{"a1", K1}, {"c3", M2}, {"h6", M2}});
    EXPECT_EQ(routeTexts(*engine, true),
              (std::set<std::string>{"a1:d4 x c3", "a1:e5 x c3", "a1:f6 x c3", "a1:g7 x c3",
                                     "a1:h8 x c3"}));
    // Side 2 the same way down: the king from h8 over f6 lands on e5 to a1.
    auto other = positionOf(board::Rules::Russian, {{"h8", K2}, {"f6", M1}});
    EXPECT_EQ(routeTexts(*other, false),
              (std::set<std::string>{"h8:e5 x f6", "h8:d4 x f6", "h8:c3 x f6", "h8:b2 x f6",
                                     "h8:a1 x f6"}));
}

TEST(LegalMoves, RussianManCrownedInACaptureGoesOnAsAKing) {
    auto engine = positionOf(board::Rules::Russian, {{"f6", M1}, {"e7", M2}, {"b6", M2}});
    // From d8 the piece on b6 is two steps away, out of a man's reach. The capture works only
    // because the man is a king as soon as it lands on d8, and a5 is the one square behind b6.
    EXPECT_EQ(routeTexts(*engine, true), (std::set<std::string>{"f6:d8:a5 x e7 b6 K"}));
}

TEST(LegalMoves, EnglishForkedJumpToOneSquare) {
    // Drawn squares 25 -> 16 -> 9 and 25 -> 18 -> 9: PDN 26x17x10 and 26x19x10.
    auto engine = makeEngine(board::Rules::English);
    // The left route takes 21 and 13, the right one 22 and 14. Start and end are the same but the
    // boards afterwards differ, so both have to be listed.
    testing_support::place(*engine, {{25, M1}, {21, M2}, {13, M2}, {22, M2}, {14, M2}});
    const std::vector<LegalMove> moves = legalMoves(*engine, true);
    ASSERT_EQ(moves.size(), 2u);
    std::set<std::vector<int>> paths;
    for (const LegalMove& m : moves) {
        EXPECT_EQ(m.from, 25);
        paths.insert(m.path);
    }
    EXPECT_EQ(paths, (std::set<std::vector<int>>{{16, 9}, {18, 9}}));
}

TEST(LegalMoves, EnglishManCrownedByAJumpStops) {
    auto engine = makeEngine(board::Rules::English);
    testing_support::place(*engine, {{9, M1}, {5, M2}, {4, K2}});
    const std::vector<LegalMove> moves = legalMoves(*engine, true);
    ASSERT_EQ(moves.size(), 1u);
    // The man jumps from 9 over 5 to 0, in its crowning row, and the path ends with that landing.
    EXPECT_EQ(moves[0].path, std::vector<int>{0});
    EXPECT_EQ(moves[0].captured, std::vector<int>{5});
    EXPECT_TRUE(moves[0].crowns);
}

TEST(LegalMoves, NoMovesWhenBlockedOrGone) {
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        auto engine = makeEngine(rules);
        testing_support::place(*engine, {{0, M2}});
        EXPECT_TRUE(legalMoves(*engine, true).empty());
        // Both men stand in corners and have one free square ahead: 28 can go to 24, and 3 to 7.
        testing_support::place(*engine, {{28, M1}, {3, M2}});
        EXPECT_EQ(legalMoves(*engine, true).size(), 1u);
        EXPECT_EQ(legalMoves(*engine, false).size(), 1u);
    }
}

}  // namespace
