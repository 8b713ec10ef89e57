#include "last_move_mark.h"

#include <FL/fl_draw.H>

#include <algorithm>

namespace {

constexpr int kSquarePixels = 50;
// Inside the outer frame the dark square still shows, and the blue selection
// mark starts 4 pixels in, so the two never overlap.
constexpr int kFrameWidth = 3;
constexpr Fl_Color kFrameColour = FL_YELLOW;

}  // namespace

bool on_last_move(const GameRecord& record, int square) {
    const Ply* ply = record.lastPly();
    if (ply == nullptr) {
        return false;
    }
    const std::vector<int>& path = ply->move.path;
    return ply->move.from == square || std::find(path.begin(), path.end(), square) != path.end();
}

void draw_last_move_mark(const GameRecord& record, int square, int squareX, int squareY) {
    if (!on_last_move(record, square)) {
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
