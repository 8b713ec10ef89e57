// Russian draughts: men step forward and capture both ways, kings fly along
// the diagonals, capturing is compulsory with a free choice of route, and a man
// crowned in the middle of a capture goes on capturing as a king.
#ifndef CHECKERS_ENGINE_RCHECKERS_H
#define CHECKERS_ENGINE_RCHECKERS_H

#include "core/checkers.h"

class RCheckers : public Checkers {
  public:
    RCheckers() = default;
    ~RCheckers() override = default;

    // Player moves, from and to as square numbers; false leaves everything as it was.
    bool go1(int from, int to) override;
    bool go2_human(int from, int to) override;
    int type() const override { return RUSSIAN; }

    bool checkCapture1() const override;
    bool checkCapture2() const override;
    bool checkCapture1(int i) const override;

    // Search moves of side 2, each handed to the continuation call.
    void kingMove2(int from, int& resMax) override;
    bool manCapture2(int from, int& resMax) override;
    bool kingCapture2(int from, int dir, int& resMax) override;

    // Player capture routes: true when a route starting with this jump ends on
    // target and has been applied.
    bool manCapture1(int from, int dir, bool& found) override;
    bool kingCapture1(int from, int dir, bool& found) override;
    bool manCapture2(int from, int dir, bool& found) override;
    bool kingCapture2(int from, int dir, bool& found) override;
};

#endif
