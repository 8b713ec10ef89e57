/*
 * Runs the modal dialog for rules, level and who moves first. The widgets are built once and
 * loaded from the board at each opening. A loop reads FLTK's queue of fired widgets; Ok copies the
 * choices to the board and starts a new game, while closing the window drops them and lets the
 * search go on.
 */
#include "fltk/settings_dialog.h"

#include <FL/Fl.H>

#include "controller/engine_texts.h"
#include "controller/strip_text.h"
#include "core/levels.h"
#include "fltk/fl_board.h"
#include "fltk/game_files.h"
#include "i18n/translate.h"
#include "rules/rules.h"

Fl_Window* setw = nullptr;
Fl_Choice* ch_rules = nullptr;
Fl_Choice* ch_level = nullptr;
Fl_Check_Button* chb_white = nullptr;
Fl_Return_Button* bt_ok = nullptr;

namespace {

// These follow the order in which the rules are added to the choice below; change both together.
constexpr int kRussianIndex = 0;
constexpr int kEnglishIndex = 1;

}  // namespace

void build_settings_dialog() {
    // Wide enough for the longest level name, "GRANDMASTER".
    setw = new Fl_Window(195, 125, _("Settings"));
    ch_rules = new Fl_Choice(50, 5, 140, 25, C_("settings", "Rules"));
    ch_rules->add(rules_name(Checkers::RUSSIAN));
    ch_rules->add(rules_name(Checkers::ENGLISH));
    ch_level = new Fl_Choice(50, 35, 140, 25, _("Level"));
    // Added in order from 0, so that an entry's place in the choice is the level index that the
    // board takes.
    for (int level = 0; level < kAllLevelCount; ++level) {
        ch_level->add(level_dialog_name(level));
    }
    chb_white = new Fl_Check_Button(5, 65, 150, 25, _("Human is first"));
    bt_ok = new Fl_Return_Button(140, 95, 50, 25, _("Ok"));
    setw->end();
    setw->set_modal();
}

namespace {

void load_controls() {
    // Rules other than Russian show as English.
    ch_rules->value(brd->rules == Checkers::RUSSIAN ? kRussianIndex : kEnglishIndex);
    ch_level->value(brd->level_index());
    chb_white->value(brd->humanFirst ? 1 : 0);
}

void store_controls() {
    brd->rules = ch_rules->value() == kEnglishIndex ? Checkers::ENGLISH : Checkers::RUSSIAN;
    brd->humanFirst = chb_white->value() != 0;
    brd->set_level_index(ch_level->value());
}

}  // namespace

void cb_setup(Fl_Widget*, void*) {
    // The computer's search ends while the dialog is open; it starts again
    // when the dialog is closed without a new game.
    brd->stop_thinking();
    brd->redraw();
    if (setw == nullptr) {
        build_settings_dialog();
    }
    load_controls();
    setw->show();
    for (;;) {
        Fl_Widget* fired = Fl::readqueue();
        if (fired == nullptr) {
            // Sleeps until something happens, then looks at the queue again.
            Fl::wait();
        } else if (fired == bt_ok) {
            setw->hide();
            // Asked before anything is stored, so that a refusal leaves the board's rules and
            // level as they were.
            if (!may_leave_game()) {
                return;
            }
            // Stored before new_game(), so that the new game starts with the chosen settings.
            store_controls();
            forget_game_file();
            brd->new_game(false);
            return;
        } else if (fired == setw) {
            // Closed: the window's default callback has hidden it already.
            brd->resume_thinking();
            return;
        }
    }
}
