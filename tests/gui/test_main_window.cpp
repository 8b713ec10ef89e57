// The main window follows the game through the board's one change
// notification: the menus and the title are up to date once a change has
// been told, and the menus are not worked out again at events in between.
// Needs a display.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>

#include "fltk/analysis_pane.h"
#include "fltk/fl_board.h"
#include "fltk/game_files.h"
#include "fltk/main_window.h"
#include "fltk/menu.h"
#include "games/game_collection.h"

Fl_Board* brd = nullptr;

namespace {

// Russian squares: 22 is e3, 18 is f4.
constexpr int kE3 = 22;
constexpr int kF4 = 18;

Fl_Menu_Item& entry_for(Fl_Callback* callback) {
    Fl_Menu_Item* found = nullptr;
    for_each_command_entry([&found, callback](Fl_Menu_Item& entry) {
        if (found == nullptr && entry.callback() == callback) {
            found = &entry;
        }
    });
    return *found;
}

std::string title(const MainWindow& window) {
    return window.label() != nullptr ? window.label() : "";
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GT(Fl::w(), 0) << "no display";
        window = new MainWindow();
        window->board().animate_moves(false);
    }
    void TearDown() override { delete window; }

    void play_e3_f4() {
        window->board().click(kE3, nullptr);
        window->board().click(kF4, nullptr);
    }

    MainWindow* window = nullptr;
};

TEST_F(MainWindowTest, MenusFollowEachChangeOfTheGame) {
    Fl_Menu_Item& undo = entry_for(cb_undo);
    window->board().new_game(false);
    EXPECT_FALSE(undo.active()) << "nothing to take back";
    play_e3_f4();
    EXPECT_FALSE(window->menus_behind());
    EXPECT_TRUE(undo.active()) << "the move and its reply are told without an event";
    window->board().undo();
    EXPECT_FALSE(undo.active());
    EXPECT_TRUE(entry_for(cb_redo).active());
}

TEST_F(MainWindowTest, EventsWithoutAChangeLeaveTheMenusAlone) {
    window->board().new_game(false);
    play_e3_f4();
    Fl_Menu_Item& undo = entry_for(cb_undo);
    ASSERT_TRUE(undo.active());
    // Greyed by hand: an event that changes nothing does not work the menu out again.
    undo.deactivate();
    update_menus();
    EXPECT_FALSE(undo.active());
    window->board().undo();
    window->board().redo();
    EXPECT_TRUE(undo.active()) << "the next change brings it up to date";
}

TEST_F(MainWindowTest, TheTitleTellsTheFileAndItsUnsavedMoves) {
    const char* const game = "[GameType \"25\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n";
    ReadingError error;
    ASSERT_TRUE(window->board().load_game(game, error)) << describe(error);
    GameCollection collection;
    ASSERT_TRUE(collection.read(game, error)) << describe(error);
    window->board().take_file("/tmp/games.pdn", std::move(collection), 0, FileStamp(), false);
    EXPECT_EQ(title(*window), "games.pdn - Checkers");
    play_e3_f4();
    EXPECT_EQ(title(*window), "games.pdn* - Checkers");
    EXPECT_TRUE(has_unsaved_moves());
    window->board().saved_to("/tmp/kept.pdn", FileStamp());
    EXPECT_EQ(title(*window), "kept.pdn - Checkers");
    forget_game_file();
    EXPECT_EQ(title(*window), "Checkers");
}

// Runs the event loop until `done` holds; false when a minute passes first.
bool loop_until(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        Fl::wait(0.05);
    }
    return true;
}

// The pane's text once its second row, the best line, begins with `moves`.
bool pane_shows_line(const MoveList& list, const std::string& moves, std::string& text) {
    return loop_until([&] {
        text = list.analysis_pane() != nullptr ? list.analysis_pane()->shown_text() : "";
        const std::size_t rowEnd = text.find('\n');
        return rowEnd != std::string::npos && text.compare(rowEnd + 1, moves.size(), moves) == 0;
    });
}

TEST_F(MainWindowTest, TheAnalysisPaneShowsTheValueAndLineOfThePositionShown) {
    const char* const game = "[GameType \"25\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n";
    ReadingError error;
    ASSERT_TRUE(window->board().load_game(game, error)) << describe(error);
    window->show();
    set_live_analysis(true);
    EXPECT_NE(entry_for(cb_analysis).value(), 0);
    std::string text;
    ASSERT_TRUE(pane_shows_line(window->move_list(), "3. ", text)) << text;
    // The value from White's side, the depth and the speed, then the line.
    const std::regex head(
        "[+-]?[0-9]+\\.[0-9][0-9]   depth [0-9]+(   [0-9.]+ M nodes/s)?\n[\\s\\S]*");
    EXPECT_TRUE(std::regex_match(text, head)) << text;

    window->board().browse_to(1);
    ASSERT_TRUE(pane_shows_line(window->move_list(), "1... ", text)) << text;
    EXPECT_NE(text.find("depth"), std::string::npos) << text;

    set_live_analysis(false);
    EXPECT_FALSE(window->board().analysis().enabled());
    EXPECT_EQ(window->move_list().analysis_pane()->shown_text(), "");
    EXPECT_EQ(entry_for(cb_analysis).value(), 0);
}

}  // namespace
