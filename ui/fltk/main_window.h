// The program's main window: the menu bar over the board, and what lives as
// long as the window does: the move list beside it, the view settings in
// use and the text this program last put on the clipboard. It is the
// program's one window object; the rest of the front end reaches it through
// main_window().
#ifndef CHECKERS_UI_MAIN_WINDOW_H
#define CHECKERS_UI_MAIN_WINDOW_H

#include <FL/Fl_Menu_Bar.H>

#include <string>

#include "fltk/fixed_size_window.h"
#include "fltk/fl_board.h"
#include "fltk/move_list_window.h"
#include "fltk/position_setup_dialog.h"
#include "fltk/problems_window.h"
#include "fltk/view_settings.h"

class MainWindow : public FixedSizeWindow {
  public:
    // The menu bar with the menu table and the board (brd), at 100 %.
    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Whether the menus and the title are behind the game: set by each
    // change of the game, cleared once update_menus has followed it.
    bool menus_behind() const { return menusBehind_; }
    void menus_followed() { menusBehind_ = false; }
    // For a change the menus follow besides the game's (an analysis kept).
    void menus_stale() { menusBehind_ = true; }

    Fl_Menu_Bar& menu_bar() { return *bar_; }
    Fl_Board& board() { return *board_; }
    MoveList& move_list() { return moveList_; }
    PositionSetupDialog& position_setup() { return positionSetup_; }
    ProblemsWindow& problems() { return problems_; }
    // The view settings in use (see view_size.h).
    ViewSettings& view() { return view_; }
    const ViewSettings& view() const { return view_; }
    // What this program last put on the clipboard: a paste while it still
    // owns the clipboard takes it from here.
    // `owner` is the window that holds the clipboard then (see
    // clipboard_owner).
    const std::string& own_copy() const { return ownCopy_; }
    unsigned long own_copy_owner() const { return ownCopyOwner_; }
    void set_own_copy(const std::string& text, unsigned long owner) {
        ownCopy_ = text;
        ownCopyOwner_ = owner;
    }

  private:
    // The board, the move list, the menus and the title follow the game from
    // here, once for each change, rather than at every drawing or event.
    void follow_game();

    Fl_Menu_Bar* bar_;
    Fl_Board* board_;
    MoveList moveList_;
    PositionSetupDialog positionSetup_;
    ProblemsWindow problems_;
    ViewSettings view_;
    std::string ownCopy_;
    unsigned long ownCopyOwner_ = 0;
    // Until the first event, the menus show the table's own states.
    bool menusBehind_ = true;
};

// The main window once made, else null (tests that build no window).
MainWindow* main_window();

#endif
