/*
 * Holds the menu table and the callbacks behind it. A callback reads its choice from the entry's
 * user data or check mark, asks where moves could be lost, and then acts on the global brd. The
 * way back is update_menus, which sets the active state and the marks of the entries from the
 * board, but only while the main window says that the menus are behind. Entries are looked up by
 * callback, so the table can grow without changes to that code. Callbacks use brd without a test
 * and thus need the board to exist.
 */
#include "fltk/menu.h"

#include <FL/Fl_Menu_.H>
#include <FL/fl_ask.H>

#include <cstdlib>
#include <string>

#include "controller/endgame_summary.h"
#include "fltk/analyse_dialog.h"
#include "fltk/fl_board.h"
#include "fltk/game_exchange.h"
#include "fltk/game_files.h"
#include "fltk/main_window.h"
#include "fltk/menu_entries.h"
#include "fltk/message_box.h"
#include "fltk/mistakes_window.h"
#include "fltk/move_list_window.h"
#include "fltk/position_setup_dialog.h"
#include "fltk/problems_window.h"
#include "fltk/settings_dialog.h"
#include "fltk/view_size.h"
#include "i18n/translate.h"
#include "version.h"

namespace {

// Carries a small number in FLTK's callback argument. It is never a real address: the callbacks
// cast it back to long.
void* user_data(long value) {
    return reinterpret_cast<void*>(value);
}

void set_active(Fl_Menu_Item& entry, bool active) {
    if (active) {
        entry.activate();
    } else {
        entry.deactivate();
    }
}

// The entry of the table that runs a callback; entries are found this way
// rather than by their place, which additions to the table would shift.
Fl_Menu_Item& entry_of(Fl_Callback* callback) {
    Fl_Menu_Item* found = nullptr;
    for_each_command_entry([&found, callback](Fl_Menu_Item& entry) {
        // Keeps the first match, so this suits callbacks with one entry. cb_new, cb_play_on,
        // cb_browse, cb_threads, cb_analysis_lines and cb_size stand in several and cannot be told
        // apart here.
        if (found == nullptr && entry.callback() == callback) {
            found = &entry;
        }
    });
    if (found == nullptr) {
        // Taking an entry out of the table while update_menus still asks for its callback ends the
        // program here.
        std::abort();  // every callback asked for is in the table
    }
    return *found;
}

}  // namespace

// Changes the mark only; the entry's callback does not run.
void set_checked(Fl_Menu_Item& entry, bool checked) {
    if (checked) {
        entry.set();
    } else {
        entry.clear();
    }
}

// The entries' label type, font, size and colour are the toolkit's defaults.
Fl_Menu_Item mmenu[] = {
    {NC_("menu", "Game"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {NC_("menu", "New"), FL_ALT + 'n', cb_new, user_data(0), 0, 0, 0, 0, 0},
    {NC_("menu", "New 2 player"), 0, cb_new, user_data(1), FL_MENU_DIVIDER, 0, 0, 0, 0},
    {NC_("menu", "Open..."), FL_CTRL + 'o', cb_open, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Save"), FL_CTRL + 's', cb_save, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Save as..."), FL_CTRL + FL_SHIFT + 's', cb_save_as, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Next game"), FL_CTRL + FL_Page_Down, cb_next_game, nullptr, FL_MENU_INACTIVE, 0,
     0, 0, 0},
    {NC_("menu", "Previous game"), FL_CTRL + FL_Page_Up, cb_previous_game, nullptr,
     FL_MENU_INACTIVE | FL_MENU_DIVIDER, 0, 0, 0, 0},
    {NC_("menu", "Undo"), FL_CTRL + 'z', cb_undo, nullptr, FL_MENU_INACTIVE, 0, 0, 0, 0},
    {NC_("menu", "Redo"), FL_CTRL + 'y', cb_redo, nullptr, FL_MENU_INACTIVE | FL_MENU_DIVIDER, 0, 0,
     0, 0},
    {NC_("menu", "Hint"), FL_CTRL + 'h', cb_hint, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Analyse game"), 0, cb_analyse_game, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Your mistakes"), 0, cb_your_mistakes, nullptr, FL_MENU_INACTIVE | FL_MENU_DIVIDER,
     0, 0, 0, 0},
    {NC_("menu", "Copy game"), FL_CTRL + 'c', cb_copy_game, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Copy position"), 0, cb_copy_position, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Paste game"), FL_CTRL + 'v', cb_paste_game, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {NC_("menu", "Set up position"), 0, cb_set_up_position, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Play from here"), FL_CTRL + 'p', cb_play_from_here, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Play on"), 0, nullptr, nullptr, FL_SUBMENU | FL_MENU_DIVIDER, 0, 0, 0, 0},
    {NC_("menu", "Against the computer"), 0, cb_play_on, user_data(1), 0, 0, 0, 0, 0},
    {NC_("menu", "Computer to move"), 0, cb_play_on, user_data(2), 0, 0, 0, 0, 0},
    {NC_("menu", "Two players"), 0, cb_play_on, user_data(0), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Problems"), 0, cb_problems, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {NC_("menu", "Settings"), 0, cb_setup, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Threads (Grandmaster, Champion)"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {"1", 0, cb_threads, user_data(1), FL_MENU_RADIO, 0, 0, 0, 0},
    {"2", 0, cb_threads, user_data(2), FL_MENU_RADIO, 0, 0, 0, 0},
    {"3", 0, cb_threads, user_data(3), FL_MENU_RADIO, 0, 0, 0, 0},
    {"4", 0, cb_threads, user_data(4), FL_MENU_RADIO, 0, 0, 0, 0},
    {"5", 0, cb_threads, user_data(5), FL_MENU_RADIO, 0, 0, 0, 0},
    {"6", 0, cb_threads, user_data(6), FL_MENU_RADIO, 0, 0, 0, 0},
    {"7", 0, cb_threads, user_data(7), FL_MENU_RADIO, 0, 0, 0, 0},
    {"8", 0, cb_threads, user_data(8), FL_MENU_RADIO, 0, 0, 0, 0},
    {"9", 0, cb_threads, user_data(9), FL_MENU_RADIO, 0, 0, 0, 0},
    {"10", 0, cb_threads, user_data(10), FL_MENU_RADIO, 0, 0, 0, 0},
    {"11", 0, cb_threads, user_data(11), FL_MENU_RADIO, 0, 0, 0, 0},
    {"12", 0, cb_threads, user_data(12), FL_MENU_RADIO, 0, 0, 0, 0},
    {"13", 0, cb_threads, user_data(13), FL_MENU_RADIO, 0, 0, 0, 0},
    {"14", 0, cb_threads, user_data(14), FL_MENU_RADIO, 0, 0, 0, 0},
    {"15", 0, cb_threads, user_data(15), FL_MENU_RADIO, 0, 0, 0, 0},
    {"16", 0, cb_threads, user_data(16), FL_MENU_RADIO, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Your name..."), 0, cb_your_name, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {NC_("menu", "Exit"), FL_CTRL + 'x', cb_exit, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "View"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {NC_("menu", "Move list"), FL_CTRL + 'l', cb_move_list, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Analysis"), 'a', cb_analysis, nullptr, FL_MENU_TOGGLE, 0, 0, 0, 0},
    {NC_("menu", "Analysis lines"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {"1", 0, cb_analysis_lines, user_data(1), FL_MENU_RADIO | FL_MENU_VALUE, 0, 0, 0, 0},
    {"2", 0, cb_analysis_lines, user_data(2), FL_MENU_RADIO, 0, 0, 0, 0},
    {"3", 0, cb_analysis_lines, user_data(3), FL_MENU_RADIO, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Last move"), 0, cb_last_move, nullptr, FL_MENU_TOGGLE | FL_MENU_VALUE, 0, 0, 0,
     0},
    {NC_("menu", "Square names"), 0, cb_square_names, nullptr, FL_MENU_TOGGLE, 0, 0, 0, 0},
    {NC_("menu", "Animate moves"), 0, cb_animate, nullptr, FL_MENU_TOGGLE | FL_MENU_VALUE, 0, 0, 0,
     0},
    {NC_("menu", "Size"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {"100 %", 0, cb_size, user_data(100), FL_MENU_RADIO | FL_MENU_VALUE, 0, 0, 0, 0},
    {"150 %", 0, cb_size, user_data(150), FL_MENU_RADIO, 0, 0, 0, 0},
    {"200 %", 0, cb_size, user_data(200), FL_MENU_RADIO, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Flip board"), 'f', cb_flip, nullptr, FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0, 0, 0,
     0},
    {NC_("menu", "Start of game"), FL_Home, cb_browse, user_data(kBrowseStart), 0, 0, 0, 0, 0},
    {NC_("menu", "Previous move"), FL_Left, cb_browse, user_data(kBrowseBack), 0, 0, 0, 0, 0},
    {NC_("menu", "Next move"), FL_Right, cb_browse, user_data(kBrowseForward), 0, 0, 0, 0, 0},
    {NC_("menu", "Current position"), FL_End, cb_browse, user_data(kBrowseEnd), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "Help"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {NC_("menu", "Rules"), 0, cb_rules, nullptr, 0, 0, 0, 0, 0},
    {NC_("menu", "About"), 0, cb_about, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// The user data is 0 for "New" and 1 for "New 2 player".
void cb_new(Fl_Widget*, void* twoPlayers) {
    if (!may_leave_game()) {
        return;
    }
    // The file is let go only after the person agreed, and before the new game starts, so that the
    // new game is not taken for one of that file's.
    forget_game_file();
    brd->new_game(reinterpret_cast<long>(twoPlayers) != 0);
}

void cb_undo(Fl_Widget*, void*) {
    // A move still being animated is dropped before the game changes under it; redo, browsing and
    // the play-on commands do the same.
    brd->drop_animation();
    brd->undo();
}

void cb_redo(Fl_Widget*, void*) {
    brd->drop_animation();
    brd->redo();
}

void cb_copy_game(Fl_Widget*, void*) {
    copy_game(*brd);
}

void cb_copy_position(Fl_Widget*, void*) {
    copy_position(*brd);
}

void cb_paste_game(Fl_Widget*, void*) {
    // Asked before the clipboard is read, so the question comes even when the paste is refused
    // afterwards.
    if (!may_leave_game()) {
        return;
    }
    request_paste(*brd);
}

void cb_move_list(Fl_Widget*, void*) {
    show_move_list(*brd, brd->window());
}

void cb_analysis(Fl_Widget*, void*) {
    // FLTK flips a toggle entry before it runs the callback, so value() is already the new state.
    // cb_last_move and cb_flip rely on this too.
    set_live_analysis(entry_of(cb_analysis).value() != 0);
}

void set_live_analysis(bool on) {
    brd->set_analysis(on);
    // Repeats what a click has already done, but keeps the mark right when the call does not come
    // from the menu.
    set_checked(entry_of(cb_analysis), on);
    // Without a main window the board's setting still changes; only the move list is left out.
    if (MainWindow* window = main_window()) {
        window->move_list().show_analysis(*brd, on, brd->window());
    }
}

void cb_analysis_lines(Fl_Widget*, void* lines) {
    brd->set_analysis_lines(static_cast<int>(reinterpret_cast<long>(lines)));
}

void cb_last_move(Fl_Widget*, void*) {
    brd->show_last_move(entry_of(cb_last_move).value() != 0);
    brd->redraw();
}

void cb_browse(Fl_Widget*, void* step) {
    brd->drop_animation();
    switch (reinterpret_cast<long>(step)) {
        case kBrowseStart:
            brd->browse_to(0);
            break;
        case kBrowseBack:
            brd->browse_by(-1);
            break;
        case kBrowseForward:
            brd->browse_by(1);
            break;
        // Takes kBrowseEnd, and any other value as well.
        default:
            brd->browse_end();
            break;
    }
}

namespace {

// Whether the plies after the position shown may go; true when there are none.
bool may_drop_later_moves() {
    // Counts the plies that would be lost; with none there is nothing to ask.
    const int dropped = brd->plies_after_shown();
    if (dropped == 0) {
        return true;
    }
    const std::string question =
        format_text(ngettext("Play from here and drop the %d move after it?",
                             "Play from here and drop the %d moves after it?",
                             static_cast<unsigned long>(dropped)),
                    dropped);
    return ask_choice(question, fl_no, fl_yes) == 1;
}

}  // namespace

void cb_play_from_here(Fl_Widget*, void*) {
    // On a no, both the animation and the later moves stay.
    if (may_drop_later_moves()) {
        brd->drop_animation();
        brd->play_from_here();
    }
}

void cb_play_on(Fl_Widget*, void* againstComputer) {
    if (may_drop_later_moves()) {
        brd->drop_animation();
        const long choice = reinterpret_cast<long>(againstComputer);
        // The entries' values become two flags: "Two players" (0) gives false and true, "Against
        // the computer" (1) gives true and true, "Computer to move" (2) gives true and false.
        brd->play_on(choice != 0, choice != 2);
    }
}

void cb_problems(Fl_Widget*, void*) {
    // When the problems are already shown, the question about unsaved moves is skipped.
    if (problems_shown() || may_leave_game()) {
        show_problems(*brd, brd->window());
    }
}

void cb_flip(Fl_Widget*, void*) {
    set_board_flipped(entry_of(cb_flip).value() != 0);
}

void cb_hint(Fl_Widget*, void*) {
    brd->hint();
    brd->redraw();
}

void cb_square_names(Fl_Widget* widget, void*) {
    // The entry comes from the menu that ran the callback, not from entry_of. The cast is
    // unchecked, so this must be called with an Fl_Menu_ as its widget; with no picked entry the
    // names are turned off.
    const Fl_Menu_Item* entry = static_cast<Fl_Menu_*>(widget)->mvalue();
    brd->set_square_names(entry != nullptr && entry->value() != 0);
    brd->redraw();
}

// Serves the Exit entry and, through main, the closing of the window; it uses neither argument, so
// both can call it.
void cb_exit(Fl_Widget*, void*) {
    // The computer's search ends before the question; it starts again when
    // the answer is no.
    brd->stop_thinking();
    brd->redraw();
    // The toolkit's yes/no question box; fl_ask is the same box under a name
    // that the toolkit has deprecated.
    const char* question = has_unsaved_moves()
                               ? _("The game has moves that are not saved. Exit anyway?")
                               : _("Exit Game?");
    if (ask_choice(question, fl_no, fl_yes) == 1) {
        // Ends the process from within the callback; Fl::run does not return to main.
        std::exit(0);
    }
    brd->resume_thinking();
}

void cb_rules(Fl_Widget*, void*) {
    show_message(
        _("In the beginning of game you have 12 checkers (men).\n"
          "The men move forward only. The men can capture:\n"
          "-by jumping forward only (english rules);\n"
          "-by jumping forward or backward (russian rules).\n"
          "A man which reaches the far side of the board becomes a king.\n"
          "The kings move forward or backward:\n"
          "-to one square only (english rules);\n"
          "-to any number of squares (russian rules).\n"
          "The kings capture by jumping forward or backward.\n"
          "  Whenever a player is able to make a capture he must do so."));
}

void cb_about(Fl_Widget*, void*) {
    const std::string about =
        format_text(_("Checkers %s\n\n"
                      "Draughts on the 8 x 8 board, by Russian or English rules,\n"
                      "against the computer or between two players.\n\n"
                      "Copyright (C) 2026 The Checkers developers.\n"
                      "Free software under the MIT licence."),
                    CHECKERS_VERSION);
    // Joined on after the formatting, so that a percent sign in the summary could not be read as a
    // format.
    show_message(about + "\n\n" + endgame_summary(endgame::Probe::installed()));
}

// The table only marks its labels with NC_, and the lookup happens here, at run time, under the
// same "menu" context. It replaces the labels in place, so it should run once: a second pass would
// look up words already translated. FLTK stores the label's pointer without copying it.
void translate_menu(Fl_Menu_Item* table) {
    for_each_menu_entry(table,
                        [](Fl_Menu_Item* entry) { entry->label(C_("menu", entry->label())); });
}

// Does nothing before the window and board exist, or while the menus are up to date, so it is
// cheap to call often.
void update_menus() {
    MainWindow* window = main_window();
    if (brd == nullptr || window == nullptr || !window->menus_behind()) {
        return;
    }
    // Cleared before the work: if the menus are marked stale again while the entries are being
    // set, that mark survives for the next call.
    window->menus_followed();
    set_active(entry_of(cb_redo), brd->redo_offered());
    set_active(entry_of(cb_undo), brd->undo_offered());
    // Offered while an earlier position is shown, or when undone moves could still be redone.
    set_active(entry_of(cb_play_from_here), brd->browsing() || brd->can_redo());
    // The marks are taken from the board rather than trusted to the last click, since these
    // settings can also change without the menu.
    set_checked(entry_of(cb_flip), brd->flipped());
    set_active(entry_of(cb_copy_game), brd->game_started());
    set_active(entry_of(cb_hint), !brd->gameOver() && !brd->reply_due());
    set_active(entry_of(cb_analyse_game),
               brd->game_started() && brd->record().cursor() > 0 && !brd->reply_due());
    set_active(entry_of(cb_your_mistakes), mistakes_offered());
    set_active(entry_of(cb_save), brd->game_started());
    set_active(entry_of(cb_save_as), brd->game_started());
    set_active(entry_of(cb_next_game), next_game_offered());
    // Uses the same index limits as step_game, so at either end of a collection the entry is
    // inactive instead of doing nothing.
    set_active(entry_of(cb_previous_game), previous_game_offered());
    update_file_menus();
    set_checked(entry_of(cb_last_move), brd->shows_last_move());
    set_checked(entry_of(cb_square_names), brd->square_names());
    set_checked(entry_of(cb_analysis), brd->analysis().enabled());
    update_view_menu();
}
