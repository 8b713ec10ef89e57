/*
 * Builds the main window and passes each change of the game on to the parts that show it. The
 * constructor publishes the window and its board through made and brd, and the destructor clears
 * both.
 */
#include "fltk/main_window.h"

#include "controller/window_geometry.h"
#include "fltk/menu.h"
#include "fltk/menu_key_names.h"
#include "fltk/mistakes_window.h"
#include "i18n/translate.h"

namespace {

MainWindow* made = nullptr;

}  // namespace

MainWindow::MainWindow()
    : FixedSizeWindow(geometry::kWindowWidth, geometry::kWindowHeight, _("Checkers")) {
    bar_ = new CommandMenuBar(0, 0, geometry::kWindowWidth, geometry::kMenuBarHeight);
    translate_menu(mmenu);
    // After the translation: the key names are drawn in the language shown.
    name_shortcut_keys(mmenu);
    bar_->menu(mmenu);
    board_ = new Fl_Board(geometry::kBoardLeft, geometry::kBoardTop);
    brd = board_;
    board_->on_game_changed([this] { follow_game(); });
    // Closes the FLTK group: widgets made after this no longer become the window's children.
    end();
    made = this;
}

void MainWindow::follow_game() {
    board_->follow_game();
    // Must precede update_menus, which returns at once while the flag is clear.
    menusBehind_ = true;
    update_menus();
    moveList_.follow(*board_);
    problems_.follow();
    mistakes_follow_game();
}

MainWindow::~MainWindow() {
    made = nullptr;
    brd = nullptr;
}

MainWindow* main_window() {
    return made;
}
