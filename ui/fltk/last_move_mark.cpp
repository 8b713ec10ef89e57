#include "fltk/last_move_mark.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

#include "controller/last_move_squares.h"
#include "controller/window_geometry.h"
#include "fltk/scale.h"

namespace {

using geometry::kSquarePixels;
// Inside the outer frame the dark square still shows, and the blue selection
// mark starts 4 pixels in, so the two never overlap.
constexpr int kFrameWidth = 3;
constexpr Fl_Color kFrameColour = FL_CYAN;

}  // namespace

void draw_last_move_mark(const Ply* ply, int square, int squareX, int squareY) {
    const std::vector<int> squares = last_move_squares(ply);
    if (std::find(squares.begin(), squares.end(), square) == squares.end()) {
        return;
    }
    const int side = scaled(kSquarePixels);
    const int width = scaled(kFrameWidth);
    const int inner = side - 2 * width;
    fl_rectf(squareX, squareY, side, width, kFrameColour);
    fl_rectf(squareX, squareY + side - width, side, width, kFrameColour);
    fl_rectf(squareX, squareY + width, width, inner, kFrameColour);
    fl_rectf(squareX + side - width, squareY + width, width, inner, kFrameColour);
}
