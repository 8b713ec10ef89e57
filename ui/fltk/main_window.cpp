#include "fltk/main_window.h"

#include "controller/board_geometry.h"
#include "fltk/menu.h"
#include "i18n/translate.h"

namespace {

MainWindow* made = nullptr;

}  // namespace

MainWindow::MainWindow()
    : FixedSizeWindow(geometry::kWindowWidth, geometry::kWindowHeight, _("Checkers")) {
    bar_ = new Fl_Menu_Bar(0, 0, geometry::kWindowWidth, geometry::kMenuBarHeight);
    translate_menu(mmenu);
    bar_->menu(mmenu);
    board_ = new Fl_Board(geometry::kBoardLeft, geometry::kBoardTop);
    brd = board_;
    end();
    made = this;
}

MainWindow::~MainWindow() {
    made = nullptr;
    brd = nullptr;
}

MainWindow* main_window() {
    return made;
}
