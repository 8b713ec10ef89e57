/*
 * Paints frames, dots, lines and text over a board that is already on the screen, with FLTK's
 * immediate drawing calls. The caller's origin and orientation travel in a Place, and corner turns
 * a square number into pixels for the other helpers. Later marks cover earlier ones, so the order
 * of calls in draw_board_marks decides what stays visible.
 */
#include "fltk/fl_board_marks.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "controller/window_geometry.h"
#include "core/square_geometry.h"
#include "fltk/scale.h"
#include "record/notation.h"

namespace {

using geometry::kNoteBaseline;
using geometry::kSquarePixels;
using geometry::kTextLeft;
constexpr int kCentre = kSquarePixels / 2;
constexpr int kTargetDiameter = 14;
constexpr int kFrameWidth = 3;
constexpr int kLineWidth = 3;

constexpr Fl_Color kTargetColour = FL_GREEN;
constexpr Fl_Color kMoverColour = FL_YELLOW;
constexpr Fl_Color kHintColour = FL_MAGENTA;

// Where the board being marked is drawn, and whether it is turned.
struct Place {
    // Already in drawn pixels: only the offsets added to it go through scaled().
    int x;
    int y;
    bool turned;
};

struct Point {
    int x;
    int y;
};

// The top-left corner of a dark square.
Point corner(int square, const Place& at) {
    // Turning swaps the ends of the numbering: square 0 takes the cell of square kSquares - 1, and
    // the reverse.
    const draughts::Cell cell =
        draughts::cellOf(at.turned ? draughts::kSquares - 1 - square : square);
    // Multiplied before scaling, so that any rounding happens once instead of adding up along the
    // row or column.
    return {at.x + scaled(kSquarePixels * cell.column), at.y + scaled(kSquarePixels * cell.row)};
}

Point centre(int square, const Place& at) {
    const Point p = corner(square, at);
    return {p.x + scaled(kCentre), p.y + scaled(kCentre)};
}

void dot(int square, Fl_Color colour, const Place& at) {
    const Point c = centre(square, at);
    fl_color(colour);
    const int diameter = scaled(kTargetDiameter);
    // fl_pie takes the circle's bounding box: a diameter of 14 starts the box 7 pixels left of and
    // above the centre.
    fl_pie(c.x - diameter / 2, c.y - diameter / 2, diameter, diameter, 0, 360);
}

// A frame along the square's edge, leaving its middle and the selection mark
// visible.
void frame(int square, Fl_Color colour, const Place& at) {
    const Point p = corner(square, at);
    const int side = scaled(kSquarePixels);
    const int width = scaled(kFrameWidth);
    const int far = side - width;
    fl_rectf(p.x, p.y, side, width, colour);
    fl_rectf(p.x, p.y + far, side, width, colour);
    fl_rectf(p.x, p.y, width, side, colour);
    fl_rectf(p.x + far, p.y, width, side, colour);
}

void polyline(const std::vector<int>& squares, Fl_Color colour, const Place& at) {
    fl_color(colour);
    fl_line_style(FL_SOLID, scaled(kLineWidth));
    // Starts at the second square, so a list of none or one draws no line.
    for (std::size_t i = 1; i < squares.size(); ++i) {
        const Point a = centre(squares[i - 1], at);
        const Point b = centre(squares[i], at);
        fl_line(a.x, a.y, b.x, b.y);
    }
    // FLTK keeps a line style until it is changed; without this reset later drawing would inherit
    // the thick line.
    fl_line_style(0);
}

}  // namespace

void draw_board_marks(const BoardMarks& marks, int boardX, int boardY, bool turned) {
    const Place at{boardX, boardY, turned};
    for (int square : marks.movers) {
        frame(square, kMoverColour, at);
    }
    // front() and back() need at least one square.
    if (!marks.hint.empty()) {
        frame(marks.hint.front(), kHintColour, at);
        frame(marks.hint.back(), kHintColour, at);
        polyline(marks.hint, kHintColour, at);
    }
    polyline(marks.route, kTargetColour, at);
    // A negative routeEnd means that there is no square to frame.
    if (marks.routeEnd >= 0) {
        frame(marks.routeEnd, kTargetColour, at);
    }
    for (int square : marks.targets) {
        dot(square, kTargetColour, at);
    }
    if (!marks.note.empty()) {
        fl_color(FL_BLACK);
        fl_font(FL_HELVETICA_BOLD, scaled(10));
        fl_draw(marks.note.c_str(), boardX + scaled(kTextLeft), boardY + scaled(kNoteBaseline));
    }
}

void draw_square_names(const Layout& layout, int boardX, int boardY, bool turned) {
    const Place at{boardX, boardY, turned};
    fl_color(FL_WHITE);
    fl_font(FL_HELVETICA, scaled(8));
    for (int square = 0; square < 32; ++square) {
        const Point p = corner(square, at);
        // fl_draw takes the text's baseline, hence 8 units down for a name that stands in the top
        // corner.
        fl_draw(squareName(square, layout).c_str(), p.x + scaled(2), p.y + scaled(8));
    }
}
