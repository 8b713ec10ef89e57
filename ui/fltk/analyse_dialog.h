// Game > Analyse game: a small dialog with the time a move, the progress of
// the analysis and Cancel. The analysis runs on a worker; when it ends the
// game takes its marks and values and the move list opens on them.
#ifndef CHECKERS_UI_FLTK_ANALYSE_DIALOG_H
#define CHECKERS_UI_FLTK_ANALYSE_DIALOG_H

#include <FL/Fl_Widget.H>

void cb_analyse_game(Fl_Widget* widget, void* data);

// The room of the time choice's label, and the widths of the buttons.
constexpr int kAnalyseLabelRoom = 120;
constexpr int kAnalyseButtonWidth = 100;
constexpr int kAnalyseCancelWidth = 90;

#endif
