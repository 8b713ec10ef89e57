/*
 * Draws the game's values as a light and dark picture with a curve, and turns a click into a jump
 * to that move. show_notes keeps values_ and marks_ side by side, one element of each per ply, and
 * asks for a redraw only on a change. draw places everything with x_of and y_of, while plies_at
 * goes the other way, from a pixel to a count of plies, for handle to pass to the board.
 */
#include "fltk/eval_graph.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "fltk/fl_board.h"

namespace {

constexpr int kMargin = 3;
const Fl_Color kBlackSide = fl_rgb_color(70, 70, 70);
const Fl_Color kWhiteSide = fl_rgb_color(235, 235, 225);
const Fl_Color kLine = fl_rgb_color(30, 90, 200);

// A move without a value stays empty instead of becoming 0, which would be drawn as an even
// position. A value of 950 becomes 400, one of -950 becomes -400.
std::optional<int> clipped(const std::optional<analysis::ShownValue>& value) {
    if (!value) {
        return std::nullopt;
    }
    return std::clamp(analysis::valueForWhite(*value), -EvalGraph::kClip, EvalGraph::kClip);
}

Fl_Color mark_colour(analysis::MoveMark mark) {
    switch (mark) {
        case analysis::MoveMark::Blunder:
            return FL_RED;
        case analysis::MoveMark::Mistake:
            return fl_rgb_color(240, 140, 0);
        case analysis::MoveMark::Dubious:
            return fl_rgb_color(230, 210, 0);
        case analysis::MoveMark::Good:
        case analysis::MoveMark::Brilliant:
            return fl_rgb_color(0, 160, 0);
        default:
            return FL_BLACK;
    }
}

}  // namespace

EvalGraph::EvalGraph(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
    box(FL_DOWN_BOX);
}

void EvalGraph::show_notes(const std::vector<analysis::MoveNote>& notes, int shownPlies) {
    std::vector<std::optional<int>> values;
    std::vector<analysis::MoveMark> marks;
    for (const analysis::MoveNote& note : notes) {
        values.push_back(clipped(note.value));
        marks.push_back(note.mark);
    }
    // The comparison uses clipped values, so a change from 900 to 1200 redraws nothing: both are
    // stored as 400.
    if (values == values_ && marks == marks_ && shownPlies == shownPlies_) {
        return;
    }
    values_ = std::move(values);
    marks_ = std::move(marks);
    shownPlies_ = shownPlies;
    redraw();
}

bool EvalGraph::has_values() const {
    return std::any_of(values_.begin(), values_.end(),
                       [](const std::optional<int>& v) { return v.has_value(); });
}

// The middle of the ply's column. With 10 values over 200 pixels, ply 0 lies at 10 and ply 9 at 19
// * 200 / 20 = 190. The count is at least 1, so an empty graph does not divide by zero.
int EvalGraph::x_of(int ply) const {
    const int left = x() + Fl::box_dx(box()) + kMargin;
    const int width = w() - Fl::box_dw(box()) - 2 * kMargin;
    const int count = std::max<int>(1, static_cast<int>(values_.size()));
    return left + (2 * ply + 1) * width / (2 * count);
}

// kClip lands on the top edge, 0 in the middle and -kClip at the bottom. With a height of 100, a
// value of 200 gives 50 - 200 * 50 / 400 = 25 below the top.
int EvalGraph::y_of(int whiteValue) const {
    const int top = y() + Fl::box_dy(box()) + kMargin;
    const int height = h() - Fl::box_dh(box()) - 2 * kMargin;
    return top + height / 2 - whiteValue * (height / 2) / kClip;
}

// Needs at least one value, since the clamp's upper bound would otherwise be below its lower one;
// handle checks this. With 10 values over 200 pixels, a point 45 from the left falls in column 2
// and gives 3 plies, the position after that move. Points in the margins count for the nearest
// end.
int EvalGraph::plies_at(int pointX) const {
    const int left = x() + Fl::box_dx(box()) + kMargin;
    const int width = std::max(1, w() - Fl::box_dw(box()) - 2 * kMargin);
    const int count = static_cast<int>(values_.size());
    return std::clamp((pointX - left) * count / width, 0, count - 1) + 1;
}

void EvalGraph::draw() {
    draw_box();
    const int innerX = x() + Fl::box_dx(box());
    const int innerY = y() + Fl::box_dy(box());
    const int innerW = w() - Fl::box_dw(box());
    const int innerH = h() - Fl::box_dh(box());
    // Keeps the thick lines and the circles at the edges inside the box. It needs the matching pop
    // at the end.
    fl_push_clip(innerX, innerY, innerW, innerH);
    fl_rectf(innerX, innerY, innerW, innerH, kBlackSide);
    const int middle = y_of(0);
    // White's share light under the curve, Black's dark above it.
    const int count = static_cast<int>(values_.size());
    for (int ply = 0; ply < count; ++ply) {
        // A move without a value leaves its column wholly dark.
        if (!values_[static_cast<std::size_t>(ply)]) {
            continue;
        }
        // Neighbouring strips meet halfway between their points, and the first and last reach the
        // inner edges, so no dark gaps show between moves that have values.
        const int left = ply == 0 ? innerX : (x_of(ply - 1) + x_of(ply)) / 2;
        const int right = ply + 1 == count ? innerX + innerW : (x_of(ply) + x_of(ply + 1)) / 2;
        const int top = y_of(*values_[static_cast<std::size_t>(ply)]);
        fl_rectf(left, top, right - left, innerY + innerH - top, kWhiteSide);
    }
    fl_color(fl_rgb_color(150, 150, 150));
    fl_line(innerX, middle, innerX + innerW, middle);
    // With 0 plies the start position is shown and no move is marked. Otherwise the line stands at
    // the last move played, index shownPlies_ - 1.
    if (shownPlies_ > 0 && shownPlies_ <= count) {
        fl_color(FL_YELLOW);
        fl_line_style(FL_SOLID, 2);
        fl_line(x_of(shownPlies_ - 1), innerY, x_of(shownPlies_ - 1), innerY + innerH);
    }
    fl_color(kLine);
    fl_line_style(FL_SOLID, 2);
    for (int ply = 1; ply < count; ++ply) {
        const auto& before = values_[static_cast<std::size_t>(ply) - 1];
        const auto& after = values_[static_cast<std::size_t>(ply)];
        // The curve breaks around a move without a value rather than bridging it.
        if (before && after) {
            fl_line(x_of(ply - 1), y_of(*before), x_of(ply), y_of(*after));
        }
    }
    // The line style is shared by all drawing in the toolkit, so it is put back for what is drawn
    // next.
    fl_line_style(0);
    for (int ply = 0; ply < count; ++ply) {
        const analysis::MoveMark mark = marks_[static_cast<std::size_t>(ply)];
        if (mark == analysis::MoveMark::NoMark || !values_[static_cast<std::size_t>(ply)]) {
            continue;
        }
        fl_color(mark_colour(mark));
        const int cx = x_of(ply);
        const int cy = y_of(*values_[static_cast<std::size_t>(ply)]);
        // Nine pixels from cx - 4 to cx + 4 put the circle's centre on the curve.
        fl_pie(cx - 4, cy - 4, 9, 9, 0, 360);
    }
    fl_pop_clip();
}

int EvalGraph::handle(int event) {
    if (event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE && !values_.empty()) {
        if (brd != nullptr) {
            // A move still sliding is ended first, so that the board shows the chosen position at
            // once.
            brd->drop_animation();
            brd->browse_to(plies_at(Fl::event_x()));
        }
        return 1;
    }
    return Fl_Widget::handle(event);
}
