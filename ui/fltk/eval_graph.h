// The evaluation graph under the move list: the value after each move from
// White's side as a picture (White's advantage above the middle line,
// Black's below, wins at the edge), the faults marked, the position shown
// as a line; a click goes to the move under it.
#ifndef CHECKERS_UI_FLTK_EVAL_GRAPH_H
#define CHECKERS_UI_FLTK_EVAL_GRAPH_H

#include <FL/Fl_Widget.H>

#include <optional>
#include <vector>

#include "analysis/game_annotation.h"

class EvalGraph : public Fl_Widget {
  public:
    EvalGraph(int x, int y, int w, int h);

    // The values drawn are clipped to this many hundredths of a man.
    static constexpr int kClip = 400;

    // The notes of the moves (values and marks) and the plies of the
    // position shown; redraws when they changed.
    void show_notes(const std::vector<analysis::MoveNote>& notes, int shownPlies);
    // Whether any move has a value to draw.
    bool has_values() const;

    void draw() override;
    int handle(int event) override;

  private:
    // The point of ply k (from 0) across the widget, and its value's height.
    int x_of(int ply) const;
    int y_of(int whiteValue) const;
    // The plies up to the move under a point across the widget.
    int plies_at(int pointX) const;

    std::vector<std::optional<int>> values_;  // clipped, from White's side
    std::vector<analysis::MoveMark> marks_;
    int shownPlies_ = 0;
};

#endif
