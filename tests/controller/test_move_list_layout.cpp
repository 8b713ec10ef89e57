// The move list laid out for its width: long routes on lines of their own,
// the result in PDN terms and in words, wrapped between words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/move_list_layout.h"
#include "core/checkers.h"

namespace {

// Ten pixels a character.
int width_of(const std::string& text) {
    // Counts bytes, not characters, so a two-byte UTF-8 character measures 20.
    return 10 * static_cast<int>(text.size());
}

const MoveListColumns kColumns{50, 80, 220};  // the second move cell is 90 wide

// `last` picks the move to highlight: 0 for none, 1 for the first, 2 for the second.
MoveListRow row(const char* number, const char* first, const char* second, int last) {
    MoveListRow r;
    r.number = number;
    r.first = first;
    r.second = second;
    r.last = last;
    return r;
}

using Cells = std::vector<std::string>;

TEST(MoveListLayout, EveryMoveWholeAndHighlighted) {
    struct Case {
        const char* name;
        std::vector<MoveListRow> rows;
        std::vector<Cells> cells;
        // For each expected line, the index of its highlighted cell, or -1. A route broken over
        // two lines is highlighted on both; a second move on a line of its own sits in cell 1, so
        // its index is 1.
        std::vector<int> highlighted;
    };
    // The route e3:g5:e7:c5:a7:c5:e3 is 200 wide, too much for its cell of 80. On its own line it
    // has 220 - 50 = 170 after the number: e3:g5:e7:c5:a7: takes 150 and one more c5: would make
    // 180, so it breaks there.
    const Case cases[] = {
        {"short moves share a row",
         {row("1.", "21-17", "9-13", 0), row("2.", "24x15x6", "", 1)},
         {{"1.", "21-17", "9-13"}, {"2.", "24x15x6", ""}},
         {-1, 1}},
        {"a long route on lines of its own, broken after separators",
         {row("8.", "f2-e3", "c5-d4", 0), row("9.", "e3:g5:e7:c5:a7:c5:e3", "b6:d4", 2)},
         {{"8.", "f2-e3", "c5-d4"}, {"9.", "e3:g5:e7:c5:a7:"}, {"", "c5:e3"}, {"", "b6:d4"}},
         {-1, -1, -1, 1}},
        {"a game that starts with the second colour",
         {row("1...", "", "e3:g5:e7:c5:a7:c5:e3:g5", 2)},
         {{"1...", "e3:g5:e7:c5:a7:"}, {"", "c5:e3:g5"}},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MoveListLine> lines = move_list_lines(c.rows, "", kColumns, width_of);
        // Fatal on a mismatch, because the loop uses one index for both the lines and the expected
        // cells.
        ASSERT_EQ(lines.size(), c.cells.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].cells, c.cells[k]) << k;
            EXPECT_EQ(lines[k].highlighted, c.highlighted[k]) << k;
            EXPECT_FALSE(lines[k].plain);
        }
    }
}

TEST(MoveListLayout, ResultInPdnTermsAndWords) {
    const Layout russian = layoutFor(board::Rules::Russian, true);  // side 1 White
    const Layout english = layoutFor(board::Rules::English, true);  // side 1 Black
    struct Case {
        GameResult result;
        const Layout* layout;
        board::DrawKind reason;
        const char* line;
    };
    constexpr board::DrawKind kNone = board::DrawKind::None;
    // The score puts White first whichever side White is: a win of side 1 reads 2-0 in the Russian
    // layout, where side 1 is White, but 0-1 in the English one, where it is Black.
    const Case cases[] = {
        {GameResult::Side1Won, &russian, kNone, "2-0 White wins"},
        {GameResult::Side2Won, &russian, kNone, "0-2 Black wins"},
        {GameResult::Draw, &russian, board::DrawKind::Repetition, "1-1 Draw: threefold repetition"},
        {GameResult::Side1Won, &english, kNone, "0-1 Black wins"},
        {GameResult::Side2Won, &english, kNone, "1-0 White wins"},
        {GameResult::Draw, &english, board::DrawKind::QuietMoves,
         "1/2-1/2 Draw: 40 moves without a man move or capture"},
        {GameResult::Draw, &english, kNone, "1/2-1/2 Draw"},
        {GameResult::None, &english, kNone, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(result_line(c.result, *c.layout, c.reason), c.line);
    }
}

TEST(MoveListLayout, TheResultWrapsBetweenWords) {
    const std::string end = "1-1 Draw: 15 moves with kings only on both sides and no capture";
    const std::vector<MoveListLine> lines =
        move_list_lines({row("1.", "c3-d4", "", 1)}, end, kColumns, width_of);
    // The text has 63 characters, 630 wide, so at 220 a line it needs at least three lines after
    // the row of moves.
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        ASSERT_EQ(lines[k].cells.size(), 1u);
        EXPECT_TRUE(lines[k].plain);
        EXPECT_LE(width_of(lines[k].cells[0]), kColumns.total) << lines[k].cells[0];
        EXPECT_NE(lines[k].cells[0].back(), ' ');
        // One space is put back per break, so the joined text equals the original only if each
        // break replaced exactly one space.
        joined += (k > 1 ? " " : "") + lines[k].cells[0];
    }
    EXPECT_EQ(joined, end) << "broken between words, nothing lost";
}

TEST(MoveListLayout, WrapText) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> pieces;
    };
    // Spaces at a break are dropped, while a separator such as x stays at the end of its piece. In
    // 11x18x25x a width of 40 would hold 11x1, but the break falls back to the x. An empty text
    // still gives one empty piece.
    const Case cases[] = {
        {"a b c", 50, {"a b c"}},
        {"abc def", 50, {"abc", "def"}},
        {"11x18x25x", 40, {"11x", "18x", "25x"}},
        {"abcdefgh", 30, {"abc", "def", "gh"}},  // no break: cut where the width ends
        {"", 30, {""}},
        {"ab  cd", 30, {"ab", "cd"}},
        {"\xC3\x97\xC3\x97\xC3\x97", 20, {"\xC3\x97", "\xC3\x97", "\xC3\x97"}},  // whole characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrap_text(c.text, c.width, width_of), c.pieces) << c.text;
    }
}

}  // namespace
