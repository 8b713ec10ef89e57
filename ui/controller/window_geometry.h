// The sizes and places of everything the window shows, in pixels.
#ifndef CHECKERS_UI_WINDOW_GEOMETRY_H
#define CHECKERS_UI_WINDOW_GEOMETRY_H

namespace geometry {

// The board: 8 x 8 squares of 50 pixels.
constexpr int kSquarePixels = 50;
constexpr int kGridSide = 8;
constexpr int kGridPixels = kGridSide * kSquarePixels;

// The board widget: the grid with a strip of text lines below it.
constexpr int kStripHeight = 40;
constexpr int kBoardWidth = kGridPixels;
constexpr int kBoardHeight = kGridPixels + kStripHeight;
// The text lines, relative to the widget's top-left corner.
constexpr int kTextLeft = 5;
constexpr int kStatusBaseline = 410;
constexpr int kResultBaseline = 420;
// The note under them: why a piece may not move, whose turn it is.
constexpr int kNoteBaseline = 430;
// The 32-pixel images sit in the middle of a square.
constexpr int kImageInset = 9;
// The selection mark leaves a frame of the dark square around it.
constexpr int kMarkInset = 4;

// The main window: the menu bar on top, the board widget below it.
constexpr int kWindowWidth = 410;
constexpr int kWindowHeight = 480;
constexpr int kMenuBarHeight = 25;
constexpr int kBoardLeft = 5;
constexpr int kBoardTop = 30;

}  // namespace geometry

#endif
