/*
 * Carries a change of the view settings to the board, the window, the preferences file and the
 * menu's check marks. The commands copy the settings in use, alter one field and pass the copy to
 * change(), which applies, saves and updates the menu. At the start, start_view_settings() gives
 * the settings and use_view_settings() applies them without saving again.
 */
#include "fltk/view_size.h"

#include <FL/Fl_Menu_Item.H>

#include <algorithm>
#include <thread>

#include "controller/window_geometry.h"
#include "fltk/fl_board.h"
#include "fltk/main_window.h"
#include "fltk/menu.h"
#include "fltk/preferences.h"
#include "fltk/scale.h"
#include "fltk/screen_size.h"

namespace {

unsigned hardware_threads() {
    return std::thread::hardware_concurrency();
}

// The settings in use; the defaults before the window is made.
ViewSettings in_use() {
    MainWindow* window = main_window();
    return window != nullptr ? window->view() : ViewSettings();
}

// Stores the settings first, because scaled() reads the size from the main window's view; the
// layout below would otherwise use the old size. Without a window or a board, the layout is left
// out.
void apply(const ViewSettings& view) {
    using namespace geometry;
    MainWindow* mainWindow = main_window();
    if (mainWindow != nullptr) {
        mainWindow->view() = view;
    }
    if (brd != nullptr) {
        brd->animate_moves(view.animate);
        brd->set_flipped(view.flip);
        brd->set_strong_threads(threads_in_use(view, hardware_threads()));
        brd->redraw();
        if (!view.animate) {
            brd->drop_animation();
        }
    }
    if (mainWindow == nullptr || brd == nullptr) {
        return;
    }
    Fl_Menu_Bar* bar = &mainWindow->menu_bar();
    mainWindow->set_fixed_size(scaled(kWindowWidth), scaled(kWindowHeight));
    bar->resize(0, 0, scaled(kWindowWidth), scaled(kMenuBarHeight));
    bar->textsize(scaled(FL_NORMAL_SIZE));
    brd->resize(scaled(kBoardLeft), scaled(kBoardTop), scaled(kBoardWidth), scaled(kBoardHeight));
    // Makes FLTK take the places just set as the layout from which later resizing is reckoned.
    mainWindow->init_sizes();
    mainWindow->redraw();
}

void change(const ViewSettings& view) {
    apply(view);
    save_view_settings(view);
    update_view_menu();
}

}  // namespace

ViewSettings start_view_settings() {
    StoredView stored = load_view_settings();
    // The screen is asked only when no valid size was stored. The save below then records the
    // choice, so the next start finds a size and does not ask again.
    if (!stored.sizeStored) {
        stored.settings.sizePercent = size_for_screen();
    }
    save_view_settings(stored.settings);
    return stored.settings;
}

void use_view_settings(const ViewSettings& view) {
    apply(view);
    update_view_menu();
}

void cb_size(Fl_Widget*, void* percent) {
    ViewSettings view = in_use();
    // The menu entry carries the size itself in its user data, not a pointer to it. Writing it as
    // text lets the parser of stored values refuse a size outside kViewSizes before anything
    // changes.
    view.sizePercent = static_cast<int>(reinterpret_cast<long>(percent));
    if (!parse_size_percent(std::to_string(view.sizePercent))) {
        return;
    }
    change(view);
}

void cb_animate(Fl_Widget*, void*) {
    ViewSettings view = in_use();
    view.animate = !view.animate;
    change(view);
}

void cb_threads(Fl_Widget*, void* threads) {
    ViewSettings view = in_use();
    view.threads = static_cast<int>(reinterpret_cast<long>(threads));
    // A count outside 1 to kMaxViewThreads is refused, so 0, the mark for no choice, cannot be set
    // from the menu.
    if (!parse_threads(std::to_string(view.threads))) {
        return;
    }
    change(view);
}

void set_board_flipped(bool flipped) {
    ViewSettings view = in_use();
    view.flip = flipped;
    change(view);
}

// Entries are recognised by their callback and compared by their user data. The count in use is
// marked even when nobody chose it: with 8 hardware threads and no choice, 7 is checked and the
// counts above 8 are hidden.
void update_view_menu() {
    const ViewSettings current = in_use();
    const int threads = threads_in_use(current, hardware_threads());
    // At least two, so that the menu offers a choice on any machine.
    const long offered = std::max(2L, static_cast<long>(hardware_threads()));
    for_each_command_entry([&current, threads, offered](Fl_Menu_Item& entry) {
        if (entry.callback() == cb_size) {
            set_checked(entry, reinterpret_cast<long>(entry.user_data()) == current.sizePercent);
        } else if (entry.callback() == cb_animate) {
            set_checked(entry, current.animate);
        } else if (entry.callback() == cb_flip) {
            set_checked(entry, current.flip);
        } else if (entry.callback() == cb_threads) {
            const long count = reinterpret_cast<long>(entry.user_data());
            set_checked(entry, count == threads);
            if (count > offered) {
                entry.hide();
            }
        }
    });
}
