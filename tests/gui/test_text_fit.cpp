// Every translated text that stands in a box of fixed size fits it, measured
// with the toolkit's own fl_measure at the font and size it is drawn at. The
// menus are left out: the toolkit sizes them to their texts. Needs a display.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "controller/board_marks.h"
#include "controller/browse_text.h"
#include "controller/checkers_board.h"
#include "controller/engine_texts.h"
#include "controller/strip_text.h"
#include "controller/window_geometry.h"
#include "core/levels.h"
#include "fltk/analyse_dialog.h"
#include "fltk/collection_chooser.h"
#include "fltk/fl_board.h"
#include "fltk/mistakes_window.h"
#include "fltk/settings_dialog.h"
#include "i18n/translate.h"
#include "i18n/translation_environment.h"
#include "text_width.h"

// The program's board, which the settings dialog would use; none here.
Fl_Board* brd = nullptr;

namespace {

void expect_fits(const std::string& text, Fl_Font font, int size, int room, const char* box) {
    const int width = text_width(text, font, size);
    EXPECT_LE(width, room) << box << ": \"" << text << "\" is " << width << " pixels wide, the box "
                           << room;
}

const board::DrawKind kDrawReasons[] = {
    board::DrawKind::Repetition,      board::DrawKind::QuietMoves,
    board::DrawKind::KingMoves,       board::DrawKind::ThreeKingsAgainstOne,
    board::DrawKind::MainRoad,        board::DrawKind::TooLittleToWin,
    board::DrawKind::SmallKingEnding, board::DrawKind::LargeKingEnding,
};

class TranslatedTexts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { speak_russian(); }
    static void TearDownTestSuite() { speak_english(); }

    void SetUp() override {
        // Asking for the screen's size opens the display.
        ASSERT_GT(Fl::w(), 0);
        // The catalogue is in use: else every check below would measure English.
        ASSERT_STREQ(_("Checkers"), "Шашки");
    }
};

// The three lines under the board, bold 10 pixels, from the text's left
// margin to the inside of the board's frame, in the language spoken now.
void expect_lines_under_the_board_fit() {
    const int room = geometry::kBoardWidth - geometry::kTextLeft - Fl::box_dx(FL_ENGRAVED_BOX);
    std::vector<std::string> lines;
    for (int rules : {Checkers::RUSSIAN, Checkers::ENGLISH}) {
        for (const Level& level : kLevels) {
            lines.push_back(status_line(rules, level.skill));
        }
        for (int strongLevel = kLevelCount; strongLevel < kAllLevelCount; ++strongLevel) {
            lines.push_back(level_status_line(rules, strongLevel));
        }
    }
    for (int depth : {0, 9, 127}) {
        lines.push_back(thinking_line(depth));
    }
    for (int result :
         {CheckersBoard::kComputerWon, CheckersBoard::kPersonWon, CheckersBoard::kNobodyCanMove}) {
        lines.push_back(game_over_line(result, board::DrawKind::None));
    }
    for (const board::DrawKind reason : kDrawReasons) {
        lines.push_back(game_over_line(CheckersBoard::kDraw, reason));
    }
    // The third line: one note, or whose turn it is and then why a piece
    // may not move.
    for (const char* turn : {"", kWhiteToMoveText, kBlackToMoveText}) {
        for (const char* why : {"", kCaptureCompulsoryText, kCannotMoveText, kChooseRouteText}) {
            BoardMarks marks;
            for (const char* note : {turn, why}) {
                if (*note != '\0') {
                    add_note(marks, gettext(note));
                }
            }
            lines.push_back(marks.note);
        }
    }
    // The third line while a position is browsed, with the widest numbers.
    lines.push_back(browse_note(0, 999));
    lines.push_back(browse_note(888, 999));
    for (const std::string& line : lines) {
        expect_fits(line, FL_HELVETICA_BOLD, 10, room, "the lines under the board");
    }
}

TEST_F(TranslatedTexts, TheLinesUnderTheBoardFitTheBoard) {
    expect_lines_under_the_board_fit();
}

TEST(EnglishTexts, TheLinesUnderTheBoardFitTheBoard) {
    speak_english();
    ASSERT_GT(Fl::w(), 0);
    expect_lines_under_the_board_fit();
}

// The room of a choice's shown item: inside its frame, left of the arrow
// button, after the item's margin of 3 pixels.
int choice_room(const Fl_Choice& choice) {
    const int dx = Fl::box_dx(FL_DOWN_BOX);
    const int arrow = std::min(20, choice.h() - 2 * Fl::box_dy(FL_DOWN_BOX));
    return choice.w() - arrow - 2 * dx - 3;
}

void expect_choices_fit() {
    for (Fl_Choice* choice : {ch_rules, ch_level}) {
        // A label left of its control, in the room between the window's edge
        // and the control, less the toolkit's gap of 3 pixels.
        expect_fits(choice->label(), choice->labelfont(), choice->labelsize(), choice->x() - 3,
                    "a choice's label");
        for (int i = 0; i < choice->size() - 1; ++i) {
            const char* text = choice->menu()[i].label();
            if (text != nullptr) {
                expect_fits(text, choice->textfont(), choice->textsize(), choice_room(*choice),
                            "a choice's item");
            }
        }
    }
}

TEST_F(TranslatedTexts, TheSettingsDialogsTextsFitTheirControls) {
    build_settings_dialog();
    expect_choices_fit();
    // The check button's text, right of its box of the label's size.
    expect_fits(chb_white->label(), chb_white->labelfont(), chb_white->labelsize(),
                chb_white->w() - chb_white->labelsize() - 4, "the check button");
    expect_fits(chb_white->label(), chb_white->labelfont(), chb_white->labelsize(),
                setw->w() - chb_white->x() - chb_white->labelsize() - 4,
                "the check button within the window");
    // The Ok button's text, left of the return arrow.
    const int arrow = std::min(bt_ok->h(), bt_ok->w() / 3);
    expect_fits(bt_ok->label(), bt_ok->labelfont(), bt_ok->labelsize(),
                bt_ok->w() - arrow - 4 - 2 * Fl::box_dx(bt_ok->box()), "the Ok button");
}

// The English names are the longest of some levels ("GRANDMASTER").
TEST(EnglishTexts, TheSettingsDialogsChoicesShowEveryNameWhole) {
    ASSERT_GT(Fl::w(), 0);
    build_settings_dialog();
    expect_choices_fit();
    const int room = geometry::kBoardWidth - geometry::kTextLeft - Fl::box_dx(FL_ENGRAVED_BOX);
    for (int level = 0; level < kAllLevelCount; ++level) {
        expect_fits(level_status_line(Checkers::RUSSIAN, level), FL_HELVETICA_BOLD, 10, room,
                    "the status line");
    }
    expect_fits(thinking_line(127), FL_HELVETICA_BOLD, 10, room, "the thinking line");
}

TEST_F(TranslatedTexts, TheCollectionChoosersHeadsAndButtonsFit) {
    const auto heads = chooser_column_heads();
    for (std::size_t c = 0; c < heads.size(); ++c) {
        expect_fits(heads[c], FL_HELVETICA, FL_NORMAL_SIZE,
                    kChooserColumnWidths[c] - 2 * Fl::box_dx(FL_UP_BOX), "a column's head");
    }
    expect_fits(_("Filter"), FL_HELVETICA, FL_NORMAL_SIZE, kChooserFilterLabelRoom - 3,
                "the filter's label");
    // Open has the return arrow beside its text.
    expect_fits(_("Open"), FL_HELVETICA, FL_NORMAL_SIZE, kChooserButtonWidth - 25 - 4,
                "the Open button");
}

TEST_F(TranslatedTexts, TheAnalysisAndMistakesWindowsTextsFit) {
    expect_fits(_("Time a move:"), FL_HELVETICA, FL_NORMAL_SIZE, kAnalyseLabelRoom - 13,
                "the time choice's label");
    // Inside the choice's 150 pixels, left of its arrow.
    expect_fits(format_text(_("%.2g s"), 0.25), FL_HELVETICA, FL_NORMAL_SIZE, 150 - 30,
                "a time a move");
    expect_fits(format_text(_("%d s"), 10), FL_HELVETICA, FL_NORMAL_SIZE, 150 - 30,
                "a time a move");
    // The Analyse button has the return arrow beside its text.
    expect_fits(_("Analyse"), FL_HELVETICA, FL_NORMAL_SIZE, kAnalyseButtonWidth - 25 - 4,
                "the Analyse button");
    expect_fits(_("Cancel"), FL_HELVETICA, FL_NORMAL_SIZE, kAnalyseCancelWidth - 4,
                "the Cancel button");
    for (const char* button : std::initializer_list<const char*>{
             _("Try again"), C_("mistakes", "Hint"), _("Next"), _("Close")}) {
        expect_fits(button, FL_HELVETICA, FL_NORMAL_SIZE, kMistakesButtonWidth - 4,
                    "a button of Your mistakes");
    }
    const int room = geometry::kBoardWidth - geometry::kTextLeft - Fl::box_dx(FL_ENGRAVED_BOX);
    for (const char* note :
         std::initializer_list<const char*>{_("Try again: your move"), _("Judging..."),
                                            C_("mistakes", "Good"), _("Still a mistake")}) {
        expect_fits(note, FL_HELVETICA_BOLD, 10, room, "a note of Try again");
    }
}

}  // namespace
