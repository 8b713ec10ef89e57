#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#include "fixed_size_window.h"
#include "fl_board.h"
#include "menu.h"

Fl_Board* brd = nullptr;

int main(int argc, char** argv) {
    auto* window = new FixedSizeWindow(410, 480, "Checkers");
    auto* menuBar = new Fl_Menu_Bar(0, 0, 410, 25);
    menuBar->menu(mmenu);
    brd = new Fl_Board(5, 30);
    window->end();
    // Closing the window, and Escape in it, ask before leaving.
    window->callback(cb_exit);
    window->show(argc, argv);
    return Fl::run();
}
