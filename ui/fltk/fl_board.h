// The board widget: draws the board, the pieces and two lines of text, and
// turns mouse clicks into moves of the game its controller part holds.
#ifndef CHECKERS_UI_FL_BOARD_H
#define CHECKERS_UI_FL_BOARD_H

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Widget.H>

#include "controller/checkers_board.h"
#include "fltk/animation_player.h"

class Fl_Board : public Fl_Widget, public CheckersBoard {
  public:
    // The top-left corner; the widget is 400 x 440 pixels at 100 %.
    Fl_Board(int x, int y);
    ~Fl_Board() override;

    void draw() override;
    int handle(int event) override;
    void set_checkers() override;
    // A new game, with the computer's first move shown as it happens.
    void new_game(bool twoPlayers);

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
    bool shows_last_move() const { return showLastMove_; }
    void show_last_move(bool shown) { showLastMove_ = shown; }

    // Whether moves slide across the board as they are played.
    void animate_moves(bool animated) { animateMoves_ = animated; }
    // Ends a move's animation at once: the board shows the game's position.
    void drop_animation() { animation.stop(); }
    // Starts the computer's search again after a command that stopped it and
    // changed nothing (a dialog closed without a new game).
    void resume_thinking();

    // Shows a change of the game: redraws, and follows the computer's
    // thinking when it has started. The board's own listener of the
    // change notification, which the main window extends.
    void follow_game();

  private:
    // Shows the plies played since index firstPly of the record, when they
    // follow the position before (the game may have been replaced meanwhile).
    void animate_since(int firstPly, const board::Position& before);
    // Runs the event loop until the animation is over or dropped.
    void wait_for_animation();
    // The animation's picture, while it still leads to the game's position.
    std::optional<AnimationFrame> animation_frame() const;

    // While the computer thinks on its worker, a timer shows how deep it has
    // looked and plays its reply once it is there.
    void follow_thinking();
    static void poll_thinking(void* board);
    void poll_reply();
    int shownDepth = -1;
    bool showLastMove_ = true;
    bool animateMoves_ = true;

    AnimationPlayer animation{*this};
};

// The one board of the program, set by main.
extern Fl_Board* brd;

#endif
