// The rules as a rulebook states them: a position in FEN and every legal move
// there in notation, one case for each rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "record/fen.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

using testing_support::operator<<;

// A capture is written with its start and end squares only, unless two
// routes share them.
struct RuleCase {
    const char* name;  // the rule the case shows
    board::Rules rules;
    const char* fen;
    // The whole list is compared, so a missing move fails the case just as an extra one does.
    std::vector<std::string> moves;  // every legal move, in any order
};

// Goes from FEN through the engine's position to notation, so a fault in reading, move generation
// or writing can each show up as a wrong list.
std::vector<std::string> legalMoveTexts(board::Rules rules, const std::string& fen) {
    const Layout layout = layoutFor(rules, true);
    FenPosition read;
    std::string error;
    // EXPECT_TRUE doesn't stop the function: after a failed read the case is already marked
    // failed, but the steps below still run.
    EXPECT_TRUE(fromFen(fen, layout, read, error)) << error;
    std::unique_ptr<Checkers> engine = makeEngine(rules);
    board::toEngine(testing_support::positionOf(read.position), *engine);
    const std::vector<LegalMove> all = legalMoves(*engine, read.side1ToMove);
    std::vector<std::string> texts;
    for (const LegalMove& move : all) {
        // The full list goes in with each move because the text depends on whether another route
        // shares its squares.
        texts.push_back(moveText(move, all, layout));
    }
    // The order is that of text, not of square numbers: "10-14" comes before "9-13". The expected
    // list is sorted the same way.
    std::sort(texts.begin(), texts.end());
    return texts;
}

constexpr board::Rules R = board::Rules::Russian;
constexpr board::Rules E = board::Rules::English;

// In the free choice case, c3 over d4 ends on e5 with one piece taken, while c3 over b4 reaches a5
// and must go on over b6 to c7. So c3:a5 isn't listed.
const RuleCase kCases[] = {
    {"a man moves one square diagonally forward", R, "W:Wc3:Bh8", {"c3-b4", "c3-d4"}},
    {"capturing is compulsory", R, "W:Wc3,g3:Bd4", {"c3:e5"}},
    {"a man captures backward too", R, "W:We5:Bd4,h8", {"e5:c3"}},
    {"a king flies and lands on any free square beyond the piece",
     R,
     "W:WKa1:Bc3,h6",
     {"a1:d4", "a1:e5", "a1:f6", "a1:g7", "a1:h8"}},
    {"a man crowned during a capture goes on as a king", R, "W:Wb6:Bc7,f6,h8", {"b6:g5", "b6:h4"}},
    {"any capture may be chosen, not only the longest; a capture goes on while it can",
     R,
     "W:Wc3:Bd4,b4,b6,h8",
     {"c3:c7", "c3:e5"}},
    {"black moves first",
     E,
     "B:W21-32:B1-12",
     {"10-14", "10-15", "11-15", "11-16", "12-16", "9-13", "9-14"}},
    {"a man does not capture backward", E, "W:W14:B18,1", {"14-10", "14-9"}},
    {"a king moves one square in any direction",
     E,
     "W:WK14:B1",
     {"14-10", "14-17", "14-18", "14-9"}},
    {"a man crowned by a jump ends its move there", E, "W:W10:B7,8,25", {"10x3"}},
};

class Rulebook : public testing::TestWithParam<RuleCase> {};

TEST_P(Rulebook, TheLegalMovesAreTheRulesOwn) {
    const RuleCase& c = GetParam();
    std::vector<std::string> expected = c.moves;
    // The parameter is const, so a copy is sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(legalMoveTexts(c.rules, c.fen), expected) << c.name << ": " << c.fen;
}

// Each row of the table becomes its own test, so a new rule needs only a new row.
INSTANTIATE_TEST_SUITE_P(Rules, Rulebook, testing::ValuesIn(kCases));

}  // namespace
