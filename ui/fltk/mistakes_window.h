// Game > Your mistakes: after an analysis, the person's mistakes with the
// better move, and Try again: the board shows the position before one and
// takes the person's move there, which the search judges; a hint on
// request, then the next.
#ifndef CHECKERS_UI_FLTK_MISTAKES_WINDOW_H
#define CHECKERS_UI_FLTK_MISTAKES_WINDOW_H

#include <FL/Fl_Widget.H>

#include "analysis/game_analysis.h"

// The analysis just written into the game, which is now at that number and
// revision; `timeMs` is the time a move it was searched with.
void take_analysis(const analysis::GameAnalysis& result, unsigned long gameNumber,
                   unsigned long revision, int timeMs);
// Whether the game is still the one analysed last.
bool mistakes_offered();
// After a change of the game: a trial of a game gone ends.
void mistakes_follow_game();

void cb_your_mistakes(Fl_Widget* widget, void* data);

// The window's width and its buttons' (Try again, Hint, Next, Close).
constexpr int kMistakesWindowWidth = 360;
constexpr int kMistakesButtonWidth = (kMistakesWindowWidth - 25) / 4;

#endif
