// Something that takes the board's clicks for a while instead of the game
// (Try again: a move entered in a position of the game shown, judged apart
// from the game), and draws its own marks meanwhile.
#ifndef CHECKERS_UI_CONTROLLER_CLICK_TAKER_H
#define CHECKERS_UI_CONTROLLER_CLICK_TAKER_H

#include "controller/board_marks.h"

class ClickTaker {
  public:
    virtual ~ClickTaker() = default;
    // A click on `square` (-1 for none) while the board shows the position
    // after `shownPlies` plies; false when it is not taken there (the
    // board then goes on as without it). `selected` is the board's
    // selection, to be set as the click leaves it.
    virtual bool take_click(int square, int shownPlies, int& selected) = 0;
    // Its marks while the board shows that position; false for none there.
    virtual bool take_marks(int shownPlies, int selected, BoardMarks& marks) const = 0;
};

#endif
