#include "fltk/last_move_mark.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

#include "controller/board_geometry.h"
#include "controller/last_move_squares.h"

namespace {

using geometry::kSquarePixels;
// Inside the outer frame the dark square still shows, and the blue selection
// mark starts 4 pixels in, so the two never overlap.
constexpr int kFrameWidth = 3;
constexpr Fl_Color kFrameColour = FL_CYAN;

}  // namespace

void draw_last_move_mark(const GameRecord& record, int square, int squareX, int squareY) {
    const std::vector<int> squares = last_move_squares(record);
    if (std::find(squares.begin(), squares.end(), square) == squares.end()) {
        return;
    }
    const int inner = kSquarePixels - 2 * kFrameWidth;
    fl_rectf(squareX, squareY, kSquarePixels, kFrameWidth, kFrameColour);
    fl_rectf(squareX, squareY + kSquarePixels - kFrameWidth, kSquarePixels, kFrameWidth,
             kFrameColour);
    fl_rectf(squareX, squareY + kFrameWidth, kFrameWidth, inner, kFrameColour);
    fl_rectf(squareX + kSquarePixels - kFrameWidth, squareY + kFrameWidth, kFrameWidth, inner,
             kFrameColour);
}
