// The shot finder: the composed shots found with their whole line, positions
// without a shot refused, and lines that are no shot refused by the check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/shot_finder.h"
#include "record/board_move.h"
#include "record/fen.h"
#include "record/legal_moves.h"
#include "record/notation.h"

namespace {

using analysis::Shot;
using analysis::ShotFinder;
using board::Position;
using board::Rules;

// A FEN that cannot be read is reported here, but the test goes on with the position as fromFen
// left it.
Position readFen(const std::string& fen, Rules rules) {
    Position p;
    std::string error;
    EXPECT_TRUE(fromFen(fen, layoutFor(rules, true), p, error)) << fen << ": " << error;
    return p;
}

// Names a move by looking it up among the legal moves of p. A move that is not among them gives a
// question mark, which no expected text equals.
std::string moveName(const Position& p, Rules rules, const board::Move& move) {
    const std::vector<LegalMove> all = legalMoves(p, rules);
    const int index = findRecordMove(all, p, move);
    return index < 0 ? "?"
                     : moveText(all[static_cast<std::size_t>(index)], all, layoutFor(rules, true));
}

struct Composed {
    const char* name;
    Rules rules;
    const char* fen;
    const char* move;  // the shot
};

// Positions with a sacrifice that wins material back with interest, and
// one way to do it: a composed one and two met in the project's games.
const Composed kComposed[] = {
    {"english two for one", Rules::English, "W:W22,23,25,29:B2,4,14,15", "22-18"},
    {"russian sacrifice on b4", Rules::Russian, "B:W9,22:B5,14,19", "c5-b4"},
    {"russian sacrifice on c5", Rules::Russian, "W:W15,18,K28:B5,13,K17", "d4-c5"},
};

}  // namespace

// Each shot found is held to the rules of a shot: an odd number of plies, since the solver moves
// first and last, a won game or a gain of at least 100, a man, and a second-best move worth at
// least 150 less. The same finder then has to accept its own line in verify().
TEST(ShotFinder, FindsComposedShotsWithTheirWholeLine) {
    ShotFinder finder;
    for (const Composed& c : kComposed) {
        const Position p = readFen(c.fen, c.rules);
        const std::optional<Shot> shot = finder.find(p, c.rules);
        ASSERT_TRUE(shot) << c.name;
        ASSERT_FALSE(shot->line.empty()) << c.name;
        EXPECT_EQ(moveName(p, c.rules, shot->line[0]), c.move) << c.name;
        EXPECT_EQ(shot->line.size() % 2, 1u) << c.name << ": the line ends with the solver's move";
        EXPECT_TRUE(shot->winsGame || shot->gain >= 100) << c.name << ": gain " << shot->gain;
        EXPECT_LE(shot->secondValue, shot->value - 150) << c.name;
        std::string why;
        EXPECT_TRUE(finder.verify(p, c.rules, shot->line, why)) << c.name << ": " << why;
    }
}

TEST(ShotFinder, FindsTheSameShotEveryTime) {
    const Composed& c = kComposed[1];
    const Position p = readFen(c.fen, c.rules);
    ShotFinder finder;
    const std::optional<Shot> first = finder.find(p, c.rules);
    // The finder is kept between the two searches of p, and this one, of another position under
    // other rules, comes between them; anything it left behind that changed the next answer would
    // show below. Its own result is not needed.
    finder.find(readFen(kComposed[0].fen, kComposed[0].rules), kComposed[0].rules);
    const std::optional<Shot> again = finder.find(p, c.rules);
    ASSERT_TRUE(first && again);
    ASSERT_EQ(first->line.size(), again->line.size());
    Position a = p;
    Position b = p;
    for (std::size_t k = 0; k < first->line.size(); ++k) {
        a = board::afterMove(a, first->line[k]);
        b = board::afterMove(b, again->line[k]);
        EXPECT_TRUE(a == b) << "ply " << k + 1;
    }
    EXPECT_EQ(first->level, again->level);
}

TEST(ShotFinder, RefusesPositionsWithoutAShot) {
    const struct {
        const char* name;
        Rules rules;
        const char* fen;
    } cases[] = {
        {"the initial position", Rules::Russian,
         "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12"},
        {"a capture to make first", Rules::Russian, "W:W22:B18,5"},
        {"nothing to give away", Rules::English, "W:W29:B4"},
        // Composed shots that are no problems: won anyway (the second best
        // nearly as good), or with two ways on after the sacrifice.
        {"russian sacrifice on d2", Rules::Russian, "B:W24,30,32:B1,21,23"},
        {"russian sacrifice on e3", Rules::Russian, "W:W10,17,18,22,26:B2,3,4,12,19"},
    };
    ShotFinder finder;
    for (const auto& c : cases) {
        EXPECT_FALSE(finder.find(readFen(c.fen, c.rules), c.rules)) << c.name;
    }
    // White's man on 22 has to take 18, and with a capture due there is nothing to offer;
    // offersSacrifice says so by itself, without the finder.
    EXPECT_FALSE(analysis::offersSacrifice(readFen("W:W22:B18,5", Rules::Russian), Rules::Russian));
}

TEST(ShotFinder, VerifyRefusesLinesThatAreNoShot) {
    const Composed& c = kComposed[1];
    const Position p = readFen(c.fen, c.rules);
    ShotFinder finder;
    const std::optional<Shot> shot = finder.find(p, c.rules);
    ASSERT_TRUE(shot);
    board::MoveList list;
    board::generateMoves(p, c.rules, list);
    std::vector<board::Move> other;
    // Takes the first legal move that leads to another position than the shot does. Without one,
    // other would stay empty and repeat the case of no move, hence the ASSERT below.
    for (const board::Move& move : list) {
        if (board::afterMove(p, move) != board::afterMove(p, shot->line[0])) {
            other = {move};
            break;
        }
    }
    ASSERT_FALSE(other.empty());
    // The sacrifice and the answer to it: an even number of plies, so the line stops on the
    // defender's move.
    std::vector<board::Move> even(shot->line.begin(), shot->line.begin() + 2);
    std::vector<board::Move> illegal = shot->line;
    // Two moves are added, not one, so the length stays odd and the line is not refused for ending
    // with the defence. The first of them falls on the defender's turn but moves the solver's
    // piece.
    illegal.push_back(shot->line[0]);
    illegal.push_back(shot->line[0]);
    const struct {
        const char* name;
        std::vector<board::Move> line;
    } cases[] = {{"no move", {}},
                 {"ends with the defence", even},
                 {"another first move", other},
                 {"an illegal move", illegal}};
    for (const auto& bad : cases) {
        std::string why;
        EXPECT_FALSE(finder.verify(p, c.rules, bad.line, why)) << bad.name;
        EXPECT_FALSE(why.empty()) << bad.name;
    }
}

TEST(ShotFinder, LevelsGrowWithTheLine) {
    const Composed& c = kComposed[1];
    const Position p = readFen(c.fen, c.rules);
    ShotFinder finder;
    const std::optional<Shot> shot = finder.find(p, c.rules);
    ASSERT_TRUE(shot);
    ASSERT_GE(shot->line.size(), 3u);
    // The sacrifice, its capture and one move of the solver: two points at most
    // beside a capture of several pieces.
    const std::vector<board::Move> short_line(shot->line.begin(), shot->line.begin() + 1);
    EXPECT_EQ(analysis::levelOf(p, c.rules, short_line, false), analysis::ShotLevel::Easy);
    // The same line is rated with both values of the last argument; true may raise the level but
    // must not lower it.
    EXPECT_GE(static_cast<int>(analysis::levelOf(p, c.rules, shot->line, true)),
              static_cast<int>(analysis::levelOf(p, c.rules, shot->line, false)));
    for (const char* name : {"easy", "medium", "hard"}) {
        const std::optional<analysis::ShotLevel> level = analysis::levelFromName(name);
        ASSERT_TRUE(level);
        EXPECT_STREQ(analysis::levelName(*level), name);
    }
    // Level names are matched by case: only the small letters count.
    EXPECT_FALSE(analysis::levelFromName("Easy"));
}
