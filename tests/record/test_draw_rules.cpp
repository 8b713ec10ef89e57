// Draws by the rules: each count met exactly at its ply, and one ply short not yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "record/draw_rules.h"
#include "record/game_record.h"
#include "record/legal_moves.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

constexpr int M1 = Checkers::MAN1;
constexpr int K1 = Checkers::KING1;
constexpr int M2 = Checkers::MAN2;
constexpr int K2 = Checkers::KING2;

using Pieces = std::vector<std::pair<int, int>>;  // drawn square, code

// Writes the board text that the engine reads: 32 codes in the order of the drawn squares, each
// followed by a tab. Squares not listed are free, and of two pieces given for one square the later
// one stands.
std::string textOf(const Pieces& pieces) {
    int codes[Checkers::kSquares];
    std::fill(codes, codes + Checkers::kSquares, static_cast<int>(Checkers::FREE));
    for (const auto& [square, code] : pieces) {
        codes[square] = code;
    }
    std::string text;
    for (int code : codes) {
        text += std::to_string(code) + "\t";
    }
    return text;
}

// A game given as the positions after each ply; the mover's start square,
// captures and crowning are read off the difference of two positions.
std::vector<Ply> pliesOf(const std::vector<Pieces>& positions, bool side1First) {
    // One ply comes from each pair of neighbours, so 81 positions give 80 plies.
    std::vector<Ply> plies;
    bool side1 = side1First;
    for (std::size_t p = 1; p < positions.size(); ++p) {
        Ply ply;
        ply.side1 = side1;
        const Pieces& before = positions[p - 1];
        const Pieces& after = positions[p];
        // A piece is a square together with its code, so a man that turns into a king counts as
        // gone and its king as new.
        auto has = [](const Pieces& list, std::pair<int, int> piece) {
            return std::find(list.begin(), list.end(), piece) != list.end();
        };
        int kingsBefore = 0;
        int kingsAfter = 0;
        for (const auto& piece : before) {
            const bool mine =
                side1 ? Checkers::isSide1(piece.second) : Checkers::isSide2(piece.second);
            kingsBefore += mine && (piece.second == K1 || piece.second == K2);
            // A piece missing from the later position has either moved, if it is the mover's, or
            // been captured, if it is the other side's.
            if (!has(after, piece)) {
                if (mine) {
                    ply.move.from = piece.first;
                } else {
                    ply.move.captured.push_back(piece.first);
                }
            }
        }
        for (const auto& piece : after) {
            const bool mine =
                side1 ? Checkers::isSide1(piece.second) : Checkers::isSide2(piece.second);
            kingsAfter += mine && (piece.second == K1 || piece.second == K2);
            if (mine && !has(before, piece)) {
                // The path holds the end square alone; squares touched on the way cannot be read
                // off two positions.
                ply.move.path = {piece.first};
            }
        }
        // A capture takes the opponent's kings and not the mover's, so the mover's count can rise
        // only by a crowning.
        ply.move.crowns = kingsAfter > kingsBefore;
        // The turn passes with the ply, so the position after a move of side 1 has side 2 to move.
        ply.move.after =
            testing_support::positionOf(textOf(after), side1 ? board::kSide2 : board::kSide1);
        plies.push_back(ply);
        side1 = !side1;
    }
    return plies;
}

// Kings of both sides walking over their own squares; with walks of 10 and 11
// squares no position comes back within 200 plies; `fixed` stands still, `lane` is a side-1 man
// that steps up at the given (odd) plies.
std::vector<Pieces> walk(int plies, const std::vector<int>& walk1, const std::vector<int>& walk2,
                         const Pieces& fixed, std::vector<int> lane = {},
                         std::vector<int> laneSteps = {}, int code1 = K1, int code2 = K2) {
    std::vector<Pieces> positions;
    std::size_t stage = 0;
    // Position 0 is the start, so the result holds plies + 1 positions.
    for (int p = 0; p <= plies; ++p) {
        // stage is the number of lane steps made by ply p. With steps at 21 and 41 it is 0 up to
        // ply 20, 1 from 21 and 2 from 41. The lane therefore needs one square more than there are
        // steps.
        while (stage < laneSteps.size() && laneSteps[stage] <= p) {
            ++stage;
        }
        // The two indexes advance in turn: ply 1 gives i = 1 and j = 0, ply 2 gives 1 and 1, ply 3
        // gives 2 and 1.
        const int i = (p + 1) / 2;  // side 1 moves on odd plies
        const int j = p / 2;
        Pieces pieces = fixed;
        pieces.push_back({walk1[i % walk1.size()], code1});
        pieces.push_back({walk2[j % walk2.size()], code2});
        if (!lane.empty()) {
            // The man is added last. On the ply of its step the walking king changes square too,
            // and pliesOf keeps the last changed piece it meets, so the ply is recorded as the
            // man's move.
            pieces.push_back({lane[stage], M1});
        }
        positions.push_back(pieces);
    }
    return positions;
}

// The ply counts half-moves, two to a move: a rule of 40 moves is met at ply 80 and one of 15 at
// ply 30.
struct DrawCase {
    const char* name;
    board::Rules rules;
    std::vector<Pieces> positions;
    int ply;  // where the draw is declared
    const char* reason;
};

TEST(DrawRules, EachCountMetExactlyAtItsPly) {
    // Squares away from the long diagonal (drawn = White's view here) and from the lanes.
    const std::vector<int> left = {0, 4, 8, 12, 16, 20, 1, 5, 9, 13};
    // In the ten plies of king against king, side 2 gets as far as 25, the sixth square. The later
    // squares 24, 28, 17 and 21 lie on the long diagonal and would bring in the rule for it if
    // they came sooner.
    const std::vector<int> right = {18, 22, 26, 30, 31, 25, 29, 24, 28, 17, 21};
    const std::vector<int> diagonal = {3, 7, 10, 14, 17, 21, 24, 28};
    // The lane steps keep the shorter counts from filling up. In the 4 or 5 piece ending the man
    // steps at 21 and 41, so there are never 30 plies of king moves in a row, yet the draw comes
    // at 60, counted from the start. The man that steps at 31 under English rules does restart its
    // count: 31 + 80 = 111. Against three kings the steps at 11 and 21 restart nothing, and the
    // draw stands at 30.
    const std::vector<DrawCase> cases = {
        {"english 40 moves", board::Rules::English, walk(80, left, right, {{2, K1}, {6, K2}}), 80,
         "40 moves without a man move or capture"},
        {"english 40 moves after a man move", board::Rules::English,
         walk(111, left, right, {{2, K1}, {6, K2}}, {11, 7}, {31}), 111,
         "40 moves without a man move or capture"},
        {"russian kings only", board::Rules::Russian,
         walk(30, left, right, {{2, K1}, {6, M2}, {11, M2}}), 30, "15 moves with kings only"},
        {"russian lone king against three kings", board::Rules::Russian,
         walk(30, left, {29, 25, 31, 27}, {{2, K1}, {6, K1}}, {15, 11, 7}, {11, 21}, K1), 30,
         "three kings against lone king not won in 15 moves"},
        {"russian lone king on the long diagonal", board::Rules::Russian,
         walk(10, left, diagonal, {{2, K1}, {6, K1}}), 10,
         "lone king on the long diagonal not won in 5 moves"},
        {"russian king against king", board::Rules::Russian, walk(10, left, right, {}), 10,
         "a lone king against too little to win in 5 moves"},
        {"russian 4-5 piece king ending", board::Rules::Russian,
         walk(60, left, right, {{6, K2}}, {27, 23, 19}, {21, 41}), 60,
         "30 moves in a 4 or 5 piece king ending"},
        {"russian 6-7 piece king ending", board::Rules::Russian,
         walk(120, left, right, {{6, K2}, {2, M2}, {3, M2}}, {27, 23, 19, 15, 11, 7},
              {21, 41, 61, 81, 101}),
         120, "60 moves in a 6 or 7 piece king ending"},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout layout = layoutFor(c.rules, c.rules == board::Rules::Russian);
        const std::vector<Ply> plies = pliesOf(c.positions, true);
        const board::Position start = testing_support::positionOf(textOf(c.positions.front()));
        // The full list of plies is passed both times and the last argument alone sets how far to
        // look, so the two calls differ by exactly one ply.
        const DrawVerdict short1 = findDraw(layout, start, true, plies, c.ply - 1);
        EXPECT_FALSE(short1.found()) << short1.ply << " " << board::drawRuleName(short1.kind);
        const DrawVerdict met = findDraw(layout, start, true, plies, c.ply);
        EXPECT_EQ(met.ply, c.ply) << board::drawRuleName(met.kind);
        EXPECT_STREQ(board::drawRuleName(met.kind), c.reason);
    }
}

// Real moves through the engine: two kings going back and forth.
TEST(DrawRules, ThreefoldRepetitionUnderBothRules) {
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        const Layout layout = layoutFor(rules, true);
        std::unique_ptr<Checkers> engine = makeEngine(rules);
        const std::string start = textOf({{28, K1}, {2, K2}, {0, M2}, {31, M1}});
        engine->fromString(start);
        // The record and the engine keep separate boards. Both start from the same text and get
        // each move below, or the legal moves would no longer fit the record.
        GameRecord record(layout, testing_support::positionOf(start), true);
        // Four plies bring both kings home. The start counts as the first occurrence, ply 4 as the
        // second and ply 8 as the third, which is p == 7 in the loop.
        const std::pair<int, int> route[] = {{28, 24}, {2, 6}, {24, 28}, {6, 2}};
        bool side1 = true;
        for (int p = 0; p < 8; ++p) {
            const std::vector<LegalMove> moves = legalMoves(*engine, side1);
            const auto step = route[p % 4];
            const auto it = std::find_if(moves.begin(), moves.end(), [&](const LegalMove& m) {
                return m.from == step.first && m.to() == step.second;
            });
            // The iterator is dereferenced next, so a route move missing from the list has to end
            // the test here.
            ASSERT_NE(it, moves.end());
            record.add(*it, side1, moves);
            playMove(*engine, *it, side1);
            side1 = !side1;
            const DrawVerdict draw = record.draw();
            EXPECT_EQ(draw.found(), p == 7)
                << "ply " << p + 1 << ": " << board::drawRuleName(draw.kind);
        }
        EXPECT_EQ(record.draw().ply, 8);
        EXPECT_EQ(record.draw().kind, board::DrawKind::Repetition);
        // Taking back the eighth ply removes the third occurrence, and the draw must go with it.
        record.undo();
        EXPECT_FALSE(record.draw().found());
    }
}

}  // namespace

// Two kings and a man against a lone king on the long diagonal: the man's
// crowning changes the material, so the count of five moves starts again.
TEST(DrawRules, TheMainRoadCountStartsAgainAtACrowning) {
    const std::vector<int> walkingKing = {0, 4, 8, 12, 16, 20};
    const std::vector<int> diagonal = {3, 7, 10, 14, 17, 21, 24, 28};
    const int crowningPly = 5;
    auto positionAt = [&](int ply) {
        board::Position p;
        p.toMove = ply % 2 == 0 ? board::kSide1 : board::kSide2;
        // The number of moves side 1 has made: 2 at ply 4 and 3 at ply 5.
        const int own = (ply + 1) / 2;  // side 1 moves on odd plies
        // Side 1 spends one move on the crowning, so the king must stand still on that ply. At ply
        // 4 own is 2 and the king is on 8; at ply 5 own is 3, one is taken off, and it is still on
        // 8; at ply 7 it goes on to 12.
        const int king = walkingKing[(own < crowningPly / 2 + 1 ? own : own - 1) % 6];
        const bool crowned = ply >= crowningPly;
        const int man = crowned ? 1 : 6;
        p.pieces[board::kSide1] = board::bit(2) | board::bit(king) | board::bit(man);
        p.pieces[board::kSide2] = board::bit(diagonal[(ply / 2) % diagonal.size()]);
        // The man's square joins the kings from the crowning on; before that it is set among the
        // pieces of side 1 alone, which makes it a man.
        p.kings = board::bit(2) | board::bit(king) | p.pieces[board::kSide2] |
                  (crowned ? board::bit(man) : 0);
        return p;
    };
    board::GameDraws draws;
    // The start goes in through reset and the plies follow in order, so the ply numbers in the
    // verdict count from 1.
    draws.reset(board::Rules::Russian, positionAt(0));
    for (int ply = 1; ply <= 20; ++ply) {
        draws.push(positionAt(ply));
    }
    // Counted from the start, five moves would be over at ply 10. Looking as far as ply 14 and
    // finding nothing shows that the count did not run on through ply 5.
    EXPECT_FALSE(draws.firstWithin(crowningPly + 9).found());
    const DrawVerdict met = draws.firstWithin(20);
    EXPECT_EQ(met.ply, crowningPly + 10);
    EXPECT_EQ(met.kind, board::DrawKind::MainRoad);
}
