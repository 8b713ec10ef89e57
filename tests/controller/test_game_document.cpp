// The game as a document: unsaved changes told by its revision, the file it
// came from, and the browse cursor over the plies played.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controller/browse_cursor.h"
#include "controller/checkers_board.h"
#include "games/game_collection.h"
#include "support/test_board.h"

namespace {

using testing_support::TestBoard;

// Four plies of a Russian game, White (side 1) first.
const char* const kGame = "[GameType \"25\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n";

// A board holding kGame as game 1 of a file, as the file holds it.
void open_as_file(TestBoard& board) {
    ReadingError error;
    // The game is loaded before the file is attached, and each of the two is a change of its own.
    // A failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(board.load_game(kGame, error)) << describe(error);
    GameCollection collection;
    ASSERT_TRUE(collection.read(kGame, error)) << describe(error);
    // The collection is moved into the board and is not to be used afterwards; 0 is the index of
    // its only game.
    board.take_file("games.pdn", std::move(collection), 0, FileStamp(), false);
}

TEST(GameDocument, ChangesOfTheGameAreUnsavedUntilSaved) {
    struct Step {
        const char* name;
        std::function<void(TestBoard&)> act;
        bool unsaved;
    };
    // The steps run in order on one board. A save clears the mark, and undo or redo after it sets
    // it again, since the game then differs from the one saved. Forgetting the file and starting a
    // new game both leave nothing unsaved, even though the redo before them was.
    const Step steps[] = {
        {"opened", [](TestBoard&) {}, false},
        {"browsed back", [](TestBoard& b) { b.browse_to(1); }, false},
        {"browsed to the end", [](TestBoard& b) { b.browse_end(); }, false},
        {"a move",
         [](TestBoard& b) {
             b.click(22, nullptr);  // e3
             b.click(18, nullptr);  // f4
         },
         true},
        {"saved", [](TestBoard& b) { b.saved_to("games.pdn", FileStamp()); }, false},
        {"undo", [](TestBoard& b) { b.undo(); }, true},
        {"saved again", [](TestBoard& b) { b.saved_to("other.pdn", FileStamp()); }, false},
        {"redo", [](TestBoard& b) { b.redo(); }, true},
        {"the file forgotten", [](TestBoard& b) { b.forget_file(); }, false},
        {"a new game", [](TestBoard& b) { b.new_game(false); }, false},
    };
    TestBoard board;
    open_as_file(board);
    for (const Step& step : steps) {
        const unsigned long revision = board.document().revision();
        step.act(board);
        EXPECT_EQ(board.document().unsaved(), step.unsaved) << step.name;
        // rfind with position 0 looks at the start of the name only, so this picks the two
        // browsing steps. Browsing moves the view and not the game, so the revision must stand
        // still.
        if (std::string(step.name).rfind("browsed", 0) == 0) {
            EXPECT_EQ(board.document().revision(), revision) << step.name << ": no new revision";
        }
    }
    EXPECT_EQ(board.document().path(), "") << "a forgotten file";
}

TEST(GameDocument, KeepsTheFileTheGameCameFrom) {
    TestBoard board;
    EXPECT_FALSE(board.document().unsaved()) << "before the first game";
    open_as_file(board);
    EXPECT_EQ(board.document().path(), "games.pdn");
    EXPECT_FALSE(board.document().in_collection()) << "a file of one game";
    board.saved_to("copy.pdn", FileStamp());
    EXPECT_EQ(board.document().path(), "copy.pdn");
    std::string text;
    // With no other games to put around it, the text passed in comes back as the whole file.
    ASSERT_TRUE(board.file_text("the game", text));
    EXPECT_EQ(text, "the game") << "a file of one game is the game alone";
}

TEST(GameDocument, ItsFileChangesAreToldToTheListener) {
    TestBoard board;
    int changes = 0;
    board.on_game_changed([&changes] { ++changes; });
    open_as_file(board);
    EXPECT_EQ(changes, 2) << "the game loaded, then its file";
    board.saved_to("games.pdn", FileStamp());
    board.forget_file();
    // Saving and forgetting the file add one notification each: 2 + 2.
    EXPECT_EQ(changes, 4);
}

TEST(BrowseCursor, ShowsFewerPliesClampedToThosePlayed) {
    struct Case {
        int asked;
        int played;
        bool browsing;
        int shown;
    };
    // Asking for fewer plies than were played is browsing, and -3 is raised to 0. Asking for all
    // of them or more, as 9 of 5, is the end and not browsing. With no plies played, 0 is the end
    // too.
    const Case cases[] = {
        {2, 5, true, 2},  {0, 5, true, 0},  {-3, 5, true, 0},
        {5, 5, false, 5}, {9, 5, false, 5}, {0, 0, false, 0},
    };
    for (const Case& c : cases) {
        BrowseCursor cursor;
        EXPECT_EQ(cursor.show(c.asked, c.played), c.browsing) << c.asked << " of " << c.played;
        EXPECT_EQ(cursor.shown(c.played), c.shown) << c.asked << " of " << c.played;
    }
    BrowseCursor cursor;
    cursor.show(1, 4);
    // After end the cursor follows the number of plies played, so 4 are shown and no longer 1.
    cursor.end();
    EXPECT_FALSE(cursor.browsing());
    EXPECT_EQ(cursor.shown(4), 4);
}

}  // namespace
