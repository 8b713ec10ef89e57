// The window's size and the animation setting: chosen at start from the
// preferences or the screen, changed by View > Size and View > Animate
// moves, and written back to the preferences; the strong levels' threads
// (Game > Threads) alike.
#ifndef CHECKERS_UI_VIEW_SIZE_H
#define CHECKERS_UI_VIEW_SIZE_H

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Widget.H>

#include "fltk/fixed_size_window.h"
#include "fltk/view_settings.h"

// The stored settings, with a size that suits the screen when none is stored
// yet; the display must be open. The result is stored again, so that a
// damaged file is made whole.
ViewSettings start_view_settings();

// Sizes the main window, its menu bar and the board (brd) as the settings say,
// and keeps them in the window for the menu's commands.
void use_view_settings(const ViewSettings& view);

// The entries 100 %, 150 % and 200 %: the size in the user data.
void cb_size(Fl_Widget* widget, void* percent);
void cb_animate(Fl_Widget* widget, void* data);
// The entries of Game > Threads: the count in the user data. Those above the
// machine's hardware threads are hidden.
void cb_threads(Fl_Widget* widget, void* threads);
// Ticks the entries of the current size, of the animation setting and of the
// threads.
void update_view_menu();
// Turns the board or turns it back, and keeps the choice for the next run.
void set_board_flipped(bool flipped);

#endif
