// The settings dialog: rules, level and who moves first for the next game.
#ifndef CHECKERS_UI_SETTINGS_DIALOG_H
#define CHECKERS_UI_SETTINGS_DIALOG_H

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

// Built on the first Settings command and kept until the program ends.
extern Fl_Window* setw;
extern Fl_Choice* ch_rules;
extern Fl_Choice* ch_level;
extern Fl_Check_Button* chb_white;
extern Fl_Return_Button* bt_ok;

// Makes the dialog's window and controls, hidden.
void build_settings_dialog();

// Shows the dialog and returns once it has been answered: Ok stores the
// settings and starts a new game against the computer, closing it changes
// nothing.
void cb_setup(Fl_Widget* widget, void* data);

#endif
