// The controller without a toolkit, for the controller's tests: it counts the
// calls of set_checkers and notes the rules of the engine in place then.
#ifndef CHECKERS_TESTS_TEST_BOARD_H
#define CHECKERS_TESTS_TEST_BOARD_H

#include "controller/checkers_board.h"

namespace testing_support {

class TestBoard : public CheckersBoard {
  public:
    void set_checkers() override {
        ++setCheckersCalls;
        rulesSeen = game->type();
    }
    int setCheckersCalls = 0;
    int rulesSeen = 0;
};

}  // namespace testing_support

#endif
