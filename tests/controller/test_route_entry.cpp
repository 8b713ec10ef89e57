// The entry of a move click by click, over hand-made move lists.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/route_entry.h"
#include "support/test_support.h"

namespace {

using testing_support::operator<<;

// A position that stands for a name: each new name gets the next number,
// written in base 5 over the squares, so that different names never share a
// position.
board::Position named(const std::string& name) {
    static std::map<std::string, int> numbers;
    int number = numbers.emplace(name, static_cast<int>(numbers.size())).first->second;
    board::Position position;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        board::setCode(position, s, Checkers::MAN1 + number % 5);
        number /= 5;
    }
    return position;
}

LegalMove move(int from, std::vector<int> path, std::vector<int> captured,
               const std::string& after) {
    LegalMove m;
    m.from = from;
    m.path = std::move(path);
    m.captured = std::move(captured);
    m.after = named(after);
    return m;
}

using Outcome = RouteEntry::Outcome;
using Squares = std::vector<int>;

// From 22: a short capture to 8 and a long one to 8 over other pieces, a
// fork after 15 toward 1 or 3, a closed loop back to 22 taken either way
// round, two routes that share three landings before they part; a plain
// move of another piece.
const std::vector<LegalMove> kMoves{
    move(22, {15, 8}, {18, 11}, "short"),
    move(22, {17, 10, 15, 8}, {21, 13, 14, 11}, "long"),
    move(22, {15, 6, 1}, {18, 10, 5}, "fork-1"),
    move(22, {15, 6, 3}, {18, 10, 7}, "fork-3"),
    move(22, {29, 20, 13, 22}, {25, 24, 16, 17}, "loop"),
    move(22, {13, 20, 29, 22}, {17, 16, 24, 25}, "loop"),
    move(22, {30, 23, 14, 5}, {26, 27, 18, 9}, "ahead-5"),
    move(22, {30, 23, 14, 7}, {26, 27, 18, 10}, "ahead-7"),
    move(26, {23}, {}, "step"),
};

struct EntryCase {
    const char* name;
    Squares clicks;
    Outcome last;
    std::string played;  // after of the chosen move
    Squares route;       // while waiting
    Squares next;
    int end;
};

class Entry : public testing::TestWithParam<EntryCase> {};

TEST_P(Entry, NarrowsTheRoutesClickByClick) {
    const EntryCase& c = GetParam();
    RouteEntry entry;
    Outcome outcome = Outcome::NoMove;
    for (int square : c.clicks) {
        outcome = entry.click(22, square, kMoves);
    }
    ASSERT_EQ(outcome, c.last);
    if (outcome == Outcome::Chosen) {
        EXPECT_EQ(entry.chosen().after, named(c.played));
        EXPECT_FALSE(entry.waiting());
    }
    EXPECT_EQ(entry.waiting(), outcome == Outcome::Waiting);
    EXPECT_EQ(entry.route(), c.route);
    EXPECT_EQ(entry.next_squares(), c.next);
    EXPECT_EQ(entry.common_end(), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, Entry,
    testing::Values(
        EntryCase{"EndOfTwoRoutesWaits", {8}, Outcome::Waiting, "", {22}, {15, 17}, 8},
        EntryCase{
            "PartingSquareChoosesTheShortRoute", {8, 15}, Outcome::Chosen, "short", {}, {}, -1},
        EntryCase{"PartingSquareChoosesTheLongRoute", {8, 17}, Outcome::Chosen, "long", {}, {}, -1},
        EntryCase{
            "FirstLandingOfSeveralRoutesWaits", {15}, Outcome::Waiting, "", {22, 15}, {8, 6}, -1},
        EntryCase{"AForkDrawnAhead", {30}, Outcome::Waiting, "", {22, 30, 23, 14}, {5, 7}, -1},
        EntryCase{"ALandingDrawnAheadGoesOn",
                  {30, 23},
                  Outcome::Waiting,
                  "",
                  {22, 30, 23, 14},
                  {5, 7},
                  -1},
        EntryCase{
            "LandingsDrawnAheadToTheEnd", {30, 23, 14, 7}, Outcome::Chosen, "ahead-7", {}, {}, -1},
        EntryCase{"LandingsOneByOne", {15, 6}, Outcome::Waiting, "", {22, 15, 6}, {1, 3}, -1},
        EntryCase{"LandingsOneByOneToTheEnd", {15, 6, 3}, Outcome::Chosen, "fork-3", {}, {}, -1},
        EntryCase{"AnEndOfOneRoutePlaysIt", {1}, Outcome::Chosen, "fork-1", {}, {}, -1},
        EntryCase{"LandingsOfTheLongRoute", {17}, Outcome::Chosen, "long", {}, {}, -1},
        EntryCase{"ALoopEitherWayRoundIsOneMove", {22}, Outcome::Chosen, "loop", {}, {}, -1},
        EntryCase{"ALoopEnteredByItsLandings", {13}, Outcome::Chosen, "loop", {}, {}, -1},
        EntryCase{"NoMoveThere", {9}, Outcome::NoMove, "", {}, {}, -1},
        EntryCase{"AnotherPiecesMoveIsNotThisOnes", {23}, Outcome::NoMove, "", {}, {}, -1},
        EntryCase{
            "ElsewhereAbandonsAndStartsAfresh", {8, 1}, Outcome::Chosen, "fork-1", {}, {}, -1},
        EntryCase{"ElsewhereWithoutAMoveEndsTheEntry", {15, 9}, Outcome::NoMove, "", {}, {}, -1},
        EntryCase{"ElsewhereMayBeAnotherRoute", {15, 17}, Outcome::Chosen, "long", {}, {}, -1},
        EntryCase{"AnEndAmongThePartingSquares", {15, 8}, Outcome::Chosen, "short", {}, {}, -1}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST(Entry, AClickFromAnotherStartAbandonsTheEntry) {
    RouteEntry entry;
    ASSERT_EQ(entry.click(22, 8, kMoves), Outcome::Waiting);
    EXPECT_EQ(entry.click(26, 15, kMoves), Outcome::NoMove);
    EXPECT_FALSE(entry.waiting());
    EXPECT_EQ(entry.click(26, 23, kMoves), Outcome::Chosen);
    EXPECT_EQ(entry.chosen().after, named("step"));
}

TEST(SameEffect, NeedsTheSamePiecesAndTheSamePosition) {
    EXPECT_TRUE(same_effect(kMoves[4], kMoves[5]));
    EXPECT_FALSE(same_effect(kMoves[0], kMoves[1]));
    LegalMove samePosition = kMoves[0];
    samePosition.captured = {18, 12};
    EXPECT_FALSE(same_effect(kMoves[0], samePosition));
}

}  // namespace

// A flying king that takes c3 from a1 and goes on straight over f6 to g7 is
// listed landing on e5, the last square before f6; d4 names the same route.
TEST(Entry, TakesAnySquareAKingPassesBetweenTwoPiecesInLine) {
    const std::vector<LegalMove> moves{
        move(28, {14, 7}, {21, 10}, "straight on"),
        move(28, {17, 31}, {21, 22}, "turning at d4"),
    };
    RouteEntry entry;
    EXPECT_EQ(entry.click(28, 24, moves), Outcome::NoMove) << "b2 lies before c3";
    EXPECT_EQ(entry.click(28, 14, moves), Outcome::Chosen);
    EXPECT_EQ(entry.chosen().after, named("straight on"));
    // d4 is on both routes: the entry waits, and the end tells them apart.
    EXPECT_EQ(entry.click(28, 17, moves), Outcome::Waiting);
    EXPECT_EQ(entry.click(28, 7, moves), Outcome::Chosen);
    EXPECT_EQ(entry.chosen().after, named("straight on"));
    EXPECT_EQ(entry.click(28, 17, {moves.front()}), Outcome::Chosen);
}
