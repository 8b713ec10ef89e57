// The main window's menu: its table, the commands behind it and the two
// message boxes.
#ifndef CHECKERS_UI_MENU_H
#define CHECKERS_UI_MENU_H

#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>

extern Fl_Menu_Item mmenu[];

// Calls visit on every entry of the table that runs a command (not the
// submenus' titles nor their ends), in the table's order.
template <typename Visit>
void for_each_command_entry(Visit visit) {
    Fl_Menu_Item* item = mmenu;
    for (int depth = 0; depth > 0 || item->label() != nullptr; ++item) {
        if (item->label() == nullptr) {
            --depth;
        } else if (item->submenu()) {
            ++depth;
        } else {
            visit(*item);
        }
    }
}

void cb_new(Fl_Widget* widget, void* twoPlayers);
void cb_undo(Fl_Widget* widget, void* data);
void cb_redo(Fl_Widget* widget, void* data);
// Shows the search's best move for the side to move, without playing it.
void cb_hint(Fl_Widget* widget, void* data);
// Turns the names of the squares on the board on or off.
void cb_square_names(Fl_Widget* widget, void* data);
void cb_exit(Fl_Widget* widget, void* data);
void cb_rules(Fl_Widget* widget, void* data);
void cb_about(Fl_Widget* widget, void* data);
void cb_copy_game(Fl_Widget* widget, void* data);
void cb_copy_position(Fl_Widget* widget, void* data);
void cb_paste_game(Fl_Widget* widget, void* data);
void cb_move_list(Fl_Widget* widget, void* data);
void cb_last_move(Fl_Widget* widget, void* data);
// Live analysis of the position shown, in a pane under the move list; the
// pane's window opens with it, and closing that window switches it off.
void cb_analysis(Fl_Widget* widget, void* data);
void set_live_analysis(bool on);
// The lines the analysis shows: data is 1, 2 or 3.
void cb_analysis_lines(Fl_Widget* widget, void* lines);
// Browsing the game: data is a BrowseStep.
enum BrowseStep { kBrowseStart, kBrowseBack, kBrowseForward, kBrowseEnd };
void cb_browse(Fl_Widget* widget, void* step);
// Goes on from the position shown, after asking when moves would be dropped.
void cb_play_from_here(Fl_Widget* widget, void* data);
// The same against the computer, the person to move (data 1) or the
// computer to move (2), or between two people (0).
void cb_play_on(Fl_Widget* widget, void* againstComputer);
// Problem mode: a problem of the game's rules on the board and its window.
void cb_problems(Fl_Widget* widget, void*);
void cb_flip(Fl_Widget* widget, void* data);

// Puts the labels of a menu table, marked with the context "menu", into the
// user's language; once, before the table is shown.
void translate_menu(Fl_Menu_Item* table);

// Ticks or clears a toggle or radio entry.
void set_checked(Fl_Menu_Item& entry, bool checked);

// Offers Undo and Redo where the board offers them (undo_offered), Play from
// here while a position is browsed or moves wait for Redo, Copy game once a
// game has started, and shows the Last move and Flip board settings. The
// board calls it on every event it receives; it does its work only when the
// game has changed since (see MainWindow::menus_behind).
void update_menus();

#endif
