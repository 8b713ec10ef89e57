// Game > Set up position: a board to place pieces on by clicks, the side to
// move, Clear and Initial position, and the position's FEN to read and to
// copy. Ok starts a game of two people from the position, or says why no
// game can go on from it; Cancel changes nothing.
#ifndef CHECKERS_UI_POSITION_SETUP_DIALOG_H
#define CHECKERS_UI_POSITION_SETUP_DIALOG_H

#include <FL/Fl_Widget.H>

#include <memory>

// The dialog of the main window, opened by cb_set_up_position.
class PositionSetupDialog {
  public:
    PositionSetupDialog();
    ~PositionSetupDialog();
    PositionSetupDialog(const PositionSetupDialog&) = delete;
    PositionSetupDialog& operator=(const PositionSetupDialog&) = delete;

    // Opens it on the position the board (brd) shows, and runs it until Ok
    // has started a game or Cancel has closed it.
    void run();

    struct Dialog;

  private:
    std::unique_ptr<Dialog> dialog_;
};

void cb_set_up_position(Fl_Widget* widget, void* data);

#endif
