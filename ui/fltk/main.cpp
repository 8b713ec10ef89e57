#include <FL/Fl.H>

#include "fltk/fl_board.h"
#include "fltk/game_files.h"
#include "fltk/main_window.h"
#include "fltk/menu.h"
#include "fltk/menu_key_names.h"
#include "fltk/start_up.h"
#include "fltk/toolkit_words.h"
#include "fltk/view_size.h"
#include "fltk/window_identity.h"
#include "i18n/translate.h"
#include "strong/levels.h"

// Null until main has made the board; update_menus and has_unsaved_moves test for that.
Fl_Board* brd = nullptr;

int main(int argc, char** argv) {
    start_translations();
    translate_toolkit_words();
    if (const auto status = take_command_line(argc, argv)) {
        return *status;
    }
    if (!open_display()) {
        return 1;
    }
    // The strong levels' weights read now, so that a damaged file is said at start.
    strong::levelEvaluation(strong::Rules::Russian);
    strong::levelEvaluation(strong::Rules::English);
    // The menu bar and the board (brd) inside it.
    auto* window = new MainWindow();
    use_view_settings(start_view_settings());
    // Closing the window, and Escape in it, ask before leaving.
    window->callback(cb_exit);
    give_window_identity(*window);
    window->show(argc, argv);
    if (!file_to_open().empty()) {
        open_game_file(file_to_open());
    }
    return Fl::run();
}
