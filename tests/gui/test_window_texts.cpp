// The texts of the program's windows as the toolkit lays them out: message
// boxes within the screen however long their words, the collection chooser's
// number columns wide enough for their numbers, the menu's shortcuts named as
// their keys read. Needs a display.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fltk/collection_chooser.h"
#include "fltk/fl_board.h"
#include "fltk/menu.h"
#include "fltk/menu_key_names.h"
#include "fltk/message_box.h"
#include "text_width.h"

// The program's board, which the menu's commands would use; none here.
Fl_Board* brd = nullptr;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string without(const std::string& text, const std::string& gone) {
    std::string out;
    for (char c : text) {
        if (gone.find(c) == std::string::npos) {
            out += c;
        }
    }
    return out;
}

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// A message with a token of 3 KB, as a reader names a bad word of a file.
const std::string kLongToken =
    "game 1, move 3: illegal move " + repeated("c3d4e5f6", 384) + " (Russian rules)";
// A message with many ordinary words and a Cyrillic token without spaces.
const std::string kLongSentence =
    repeated("The move list of this game holds a move that the rules refuse here. ", 6) + "\n" +
    repeated("длинноеслово", 60);

class MessageBoxes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Asking for the screen's size opens the display.
        ASSERT_GT(Fl::w(), 0);
    }
};

TEST_F(MessageBoxes, LinesFitTheirRoomAndKeepEveryCharacter) {
    const int room = message_room();
    EXPECT_LE(room, Fl::w());
    const std::string rules =
        "Short line.\n  An indented line stays indented.\n\nAfter a blank line.";
    for (const std::string& text : {kLongToken, kLongSentence, rules}) {
        const std::string laidOut = message_lines(text, room, 1000);
        for (const std::string& line : lines_of(laidOut)) {
            EXPECT_LE(text_width(line, FL_HELVETICA, FL_NORMAL_SIZE), room) << line;
        }
        EXPECT_EQ(without(laidOut, " \n"), without(text, " \n"));
    }
    EXPECT_EQ(message_lines(rules, room, 1000), rules);
}

TEST_F(MessageBoxes, ATextTooLongForItsLinesEndsWithAnEllipsis) {
    const std::string laidOut = message_lines(repeated("x", 40000), 300, 5);
    const std::vector<std::string> lines = lines_of(laidOut);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "\xE2\x80\xA6");
    for (const std::string& line : lines) {
        EXPECT_LE(text_width(line, FL_HELVETICA, FL_NORMAL_SIZE), 300) << line;
    }
}

// The box shown: looked at once it is up, then closed.
struct ShownBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool seen = false;
};

void look_and_close(void* data) {
    auto* box = static_cast<ShownBox*>(data);
    Fl_Window* window = Fl::modal();
    if (window == nullptr) {
        Fl::repeat_timeout(0.05, look_and_close, data);
        return;
    }
    *box = {window->x(), window->y(), window->w(), window->h(), true};
    window->hide();
}

TEST_F(MessageBoxes, TheBoxAndItsButtonStayOnTheScreen) {
    for (const std::string& text : {kLongToken, kLongSentence, repeated("x", 40000)}) {
        ShownBox box;
        Fl::add_timeout(0.2, look_and_close, &box);
        show_message(text);
        ASSERT_TRUE(box.seen);
        EXPECT_LE(box.w, Fl::w());
        EXPECT_LE(box.h, Fl::h());
    }
}

TEST(CollectionChooser, NumberColumnsAreWideEnoughForTheirNumbers) {
    ASSERT_GT(Fl::w(), 0);
    CollectionEntry small;
    small.number = 7;
    small.moves = 30;
    const auto usual = chooser_column_widths({small});
    for (std::size_t c = 0; c < usual.size(); ++c) {
        EXPECT_EQ(usual[c], kChooserColumnWidths[c]) << c;
    }
    CollectionEntry large;
    large.number = 100000;
    large.moves = 1234567;
    const auto wide = chooser_column_widths({small, large});
    // The browser draws a column's text 3 pixels in from each side.
    EXPECT_GE(wide.front() - 6, text_width("100000", FL_HELVETICA, FL_NORMAL_SIZE));
    EXPECT_GE(wide.back() - 6, text_width("1234567", FL_HELVETICA, FL_NORMAL_SIZE));
}

TEST(MenuShortcuts, AreNamedAsTheKeysRead) {
    name_shortcut_keys(mmenu);
    std::string nextGame;
    std::string previousGame;
    for_each_command_entry([&](Fl_Menu_Item& entry) {
        const std::string shown = shown_shortcut(entry);
        EXPECT_EQ(shown.find("Next"), std::string::npos) << entry.label() << ": " << shown;
        EXPECT_EQ(shown.find("Prior"), std::string::npos) << entry.label() << ": " << shown;
        if (std::string(entry.label()) == "Next game") {
            nextGame = shown;
        } else if (std::string(entry.label()) == "Previous game") {
            previousGame = shown;
        }
    });
    EXPECT_EQ(nextGame, "Ctrl+Page Down");
    EXPECT_EQ(previousGame, "Ctrl+Page Up");
}

int nextCalls = 0;

void count_next(Fl_Widget*, void*) {
    ++nextCalls;
}

// The menu bar answers the shortcut that the entry no longer holds, and only
// while the entry is active.
TEST(MenuShortcuts, TheMenuBarAnswersTheShortcutsItTookOver) {
    static Fl_Menu_Item table[] = {
        {"Game", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
        {"Next", FL_CTRL + FL_Page_Down, count_next, nullptr, 0, 0, 0, 0, 0},
        {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
        {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    };
    name_shortcut_keys(table);
    EXPECT_EQ(table[1].shortcut(), 0);
    Fl_Window window(200, 100);
    CommandMenuBar bar(0, 0, 200, 25);
    window.end();
    bar.menu(table);
    Fl::e_keysym = FL_Page_Down;
    Fl::e_state = FL_CTRL;
    EXPECT_EQ(bar.handle(FL_SHORTCUT), 1);
    EXPECT_EQ(nextCalls, 1);
    bar.mode(1, FL_MENU_INACTIVE);
    bar.handle(FL_SHORTCUT);
    Fl::e_state = 0;
    bar.handle(FL_SHORTCUT);
    EXPECT_EQ(nextCalls, 1);
}

}  // namespace
