// A collection of games: its index, the chooser's filter and order, a game
// chosen and loaded, and one saved back among the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/game_text.h"
#include "controller/reading_texts.h"
#include "games/case_fold.h"
#include "games/game_collection.h"
#include "support/test_board.h"

namespace {

using testing_support::TestBoard;

// Each game serves a check below: the first has a result and three plies, the second is English
// and carries a comment, the third has a stray parenthesis and no date, and the fourth shares its
// event with the first and has that game's White as its Black.
const std::string kCollection =
    "[Event \"Кубок\"]\n[Date \"1990.01.02\"]\n[White \"Иванов\"]\n[Black \"Петров\"]\n"
    "[Result \"2-0\"]\n[GameType \"25\"]\n\n1. c3-d4 f6-g5 2. b2-c3 2-0\n\n"
    "[Event \"Open\"]\n[Date \"1985.05.06\"]\n[White \"Adams\"]\n[Black \"Brown\"]\n"
    "[GameType \"21\"]\n\n1. 11-15 {a comment} 23-19 *\n\n"
    "[Event \"Broken\"]\n[White \"X\"]\n\n1. c3-d4 ) f6-g5\n\n"
    "[Event \"Кубок\"]\n[Date \"1991.03.04\"]\n[White \"Сидоров\"]\n[Black \"Иванов\"]\n"
    "[GameType \"25\"]\n\n1. c3-b4 1-1\n";

// The helper returns a value, so it can use EXPECT but not ASSERT, which needs a void function.
// Reading succeeds even with a faulty game in the text, since the fault is kept in that game's
// entry.
GameCollection read(const std::string& text) {
    GameCollection collection;
    ReadingError error;
    EXPECT_TRUE(collection.read(text, error)) << describe(error);
    return collection;
}

}  // namespace

TEST(GameCollection, IndexesTagsMovesAndFaults) {
    const GameCollection collection = read(kCollection);
    ASSERT_EQ(collection.size(), 4);
    const auto& e = collection.entries();
    EXPECT_EQ(e[0].white, "Иванов");
    EXPECT_EQ(e[0].event, "Кубок");
    EXPECT_EQ(e[0].result, "2-0");
    // Moves are counted in pairs of plies, a half pair included: three plies give 2 here, and the
    // two plies of the next game give 1.
    EXPECT_EQ(e[0].moves, 2);
    EXPECT_EQ(e[1].moves, 1);
    EXPECT_EQ(e[1].date, "1985.05.06");
    EXPECT_FALSE(e[2].error.empty());
    // The number shown for a game counts from 1, while the index into the entries counts from 0.
    EXPECT_EQ(e[3].number, 4);
}

TEST(CaseFold, CapitalsOfLatinGreekAndCyrillicBecomeSmall) {
    // Both forms of small sigma fold to the same letter, so a word matches whether or not it ends
    // in one. The multiplication sign lies among the Latin-1 capitals and ß among the small
    // letters, and both must stay as they are. Bytes that are not UTF-8 pass through unchanged.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Adams AND", "adams and"},
        {"ИВАНОВ Пётр ЁЛКИН", "иванов пётр ёлкин"},
        {"ÀÉÎÕÜ Müller ß ×", "àéîõü müller ß ×"},
        {"ŁÓDŹ Łódź ŸŒ", "łódź łódź ÿœ"},
        {"ΣΩΚΡΑΤΗΣ Άρης", "σωκρατησ άρησ"},
        {"ЄЇІЎ ҐЖ Ӂ", "єїіў ґж ӂ"},
        {"1. c3-d4 {Ход!} 1-0", "1. c3-d4 {ход!} 1-0"},
        {"\xff\xd0 stray", "\xff\xd0 stray"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(case_folded(c.text), c.expected) << c.text;
    }
}

TEST(GameCollection, ChooserFiltersAndSorts) {
    const GameCollection collection = read(kCollection);
    const struct {
        const char* filter;
        CollectionColumn column;
        bool descending;
        // Indexes into the entries, from 0. The filter finds a name on either side: "иванов" gives
        // 0, where he has White, and 3, where he has Black. By date the game without one comes
        // first. By moves, descending, game 0 leads with 2 and equal counts keep the order of the
        // file.
        std::vector<int> expected;
    } cases[] = {
        {"", CollectionColumn::Number, false, {0, 1, 2, 3}},
        {"", CollectionColumn::Number, true, {3, 2, 1, 0}},
        {"иванов", CollectionColumn::Number, false, {0, 3}},
        {"ИВАНОВ", CollectionColumn::Number, false, {0, 3}},
        {"Иванов", CollectionColumn::Number, false, {0, 3}},
        {"open", CollectionColumn::Number, false, {1}},
        {"", CollectionColumn::Date, false, {2, 1, 0, 3}},
        {"", CollectionColumn::Moves, true, {0, 1, 2, 3}},
        {"кубок", CollectionColumn::White, true, {3, 0}},
        {"Кубок", CollectionColumn::White, true, {3, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooser_order(collection.entries(), c.filter, c.column, c.descending), c.expected)
            << c.filter;
    }
}

TEST(GameCollection, AChosenGameLoadsWithItsTagsAndSavesBackAmongTheOthers) {
    GameCollection collection = read(kCollection);
    TestBoard board;
    ReadingError error;
    LoadNote note;
    // The faulty game can be chosen but not loaded, and its error names it by its number: index 2
    // is game 3. The same board then loads a good game.
    EXPECT_FALSE(board.load_chosen_game(collection.game(2), error, note));
    EXPECT_EQ(error.game, 3) << describe(error);
    ASSERT_TRUE(board.load_chosen_game(collection.game(1), error, note)) << describe(error);
    EXPECT_EQ(board.rules, Checkers::ENGLISH);
    EXPECT_EQ(board.record().plies().size(), 2u);

    // The name passed here does not replace the one the game came with: White is still Adams
    // below.
    const std::string pdn = game_as_pdn(board, "2000.01.01", "Me");
    EXPECT_NE(pdn.find("[White \"Adams\"]"), std::string::npos) << pdn;
    EXPECT_NE(pdn.find("{a comment}"), std::string::npos) << pdn;
    std::string saved;
    // The new text goes to saved only; the collection keeps its own games, as the checks of its
    // entry and size further down show.
    ASSERT_TRUE(collection.replaced(1, pdn, saved));
    // The games before and after stand as they were, the faulty one included.
    EXPECT_EQ(saved.substr(0, kCollection.find("[Event \"Open\"]")),
              kCollection.substr(0, kCollection.find("[Event \"Open\"]")));
    // The tail starts at the faulty game, so its bytes and those of the last game are compared
    // together.
    const std::string after = kCollection.substr(kCollection.find("[Event \"Broken\"]"));
    EXPECT_EQ(saved.substr(saved.size() - after.size()), after);
    const GameCollection again = read(saved);
    ASSERT_EQ(again.size(), 4);
    EXPECT_EQ(again.entries()[1].white, "Adams");
    EXPECT_EQ(again.entries()[1].moves, 1);
    EXPECT_EQ(collection.entries()[1].white, "Adams");
    // A text that would not read back as the same games is refused.
    std::string unchanged = "kept";
    // The first text leaves a parenthesis open and the second holds two games where one stood,
    // which would make five of four. On a refusal the output string is not touched.
    EXPECT_FALSE(collection.replaced(1, "[Event \"x\"]\n\n1. c3-d4 (", unchanged));
    EXPECT_FALSE(collection.replaced(1, pdn + "\n" + pdn, unchanged));
    EXPECT_EQ(unchanged, "kept");
    EXPECT_EQ(collection.size(), 4);
}

// Saving one game keeps every byte of the others: web-page dashes, no-break
// spaces, the multiplication sign and full-width colons in their tags and
// comments, the blank lines between games and the text's line ends, which
// the saved game takes; saving again does not make the text grow.
TEST(GameCollection, SavingAGameKeepsTheOthersByteForByte) {
    // The literal is broken after \x9A because a hex escape takes in every hex digit that follows,
    // and the 1 would become part of it.
    const std::string first =
        "[Event \"Кубок \xE2\x80\x94 финал\"]\r\n[White \"Иванов\xC2\xA0И.\"]\r\n"
        "[GameType \"25\"]\r\n\r\n1. c3-d4 {\xC3\x97 2\xEF\xBC\x9A"
        "1} f6-g5 *\r\n\r\n";
    const std::string second = "[Event \"Open\"]\r\n[GameType \"21\"]\r\n\r\n1. 11-15 *\r\n\r\n";
    const std::string third =
        "[Event \"Тур \xE2\x80\x93 2\"]\r\n[GameType \"25\"]\r\n\r\n1. c3-b4 *\r\n";
    GameCollection collection = read(first + second + third);
    ASSERT_EQ(collection.size(), 3);
    // The chooser shows the tags as written.
    EXPECT_EQ(collection.entries()[0].event, "Кубок \xE2\x80\x94 финал");
    EXPECT_EQ(collection.entries()[0].white, "Иванов\xC2\xA0И.");

    TestBoard board;
    ReadingError error;
    LoadNote note;
    ASSERT_TRUE(board.load_chosen_game(collection.game(1), error, note)) << describe(error);
    std::string once;
    ASSERT_TRUE(collection.replaced(1, game_as_pdn(board, "2000.01.01", "Me"), once));
    EXPECT_EQ(once.substr(0, first.size()), first);
    EXPECT_EQ(once.substr(once.size() - third.size()), third);
    // The middle is cut out by the lengths of its neighbours, which holds only because the two
    // checks above found them whole at both ends.
    const std::string saved = once.substr(first.size(), once.size() - first.size() - third.size());
    // The first line feed must directly follow a carriage return. A text with no line end fails as
    // well, since npos is compared with npos + 1, which is 0.
    EXPECT_EQ(saved.find('\n'), saved.find("\r\n") + 1) << saved;
    // The check above sees the first line end only; a single bare line feed further on is caught
    // here.
    for (std::size_t k = 0; k < saved.size(); ++k) {
        if (saved[k] == '\n') {
            ASSERT_EQ(saved[k - 1], '\r') << saved;
        }
    }
    std::string twice;
    ASSERT_TRUE(collection.replaced(1, game_as_pdn(board, "2000.01.01", "Me"), twice));
    EXPECT_EQ(twice, once);
}
