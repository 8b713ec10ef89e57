// The board widget: draws the board, the pieces and two lines of text, and
// turns mouse clicks into moves of the game its controller part holds.
#ifndef CHECKERS_UI_FL_BOARD_H
#define CHECKERS_UI_FL_BOARD_H

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Widget.H>

#include "controller/checkers_board.h"

class Fl_Board : public Fl_Widget, public CheckersBoard {
  public:
    // The top-left corner; the widget is always 400 x 440 pixels.
    Fl_Board(int x, int y);
    ~Fl_Board() override = default;

    void draw() override;
    int handle(int event) override;
    void set_checkers() override;

    // Draws the image of a piece code in the square whose top-left corner is
    // (squareX, squareY).
    void draw_chess(int code, int squareX, int squareY);

    // The images of the side that moves first and of the other side; they
    // point at shared images and own nothing.
    Fl_Pixmap* manFirst = nullptr;
    Fl_Pixmap* manSecond = nullptr;
    Fl_Pixmap* kingFirst = nullptr;
    Fl_Pixmap* kingSecond = nullptr;

    // Whether the start and landing squares of the last move are framed.
    bool showLastMove = true;
};

// The one board of the program, set by main.
extern Fl_Board* brd;

#endif
