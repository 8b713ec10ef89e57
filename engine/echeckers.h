// English draughts: men move and capture forward only, kings move and capture
// one square in any direction, captures are compulsory, and a man crowned by a
// jump ends its move there.
#ifndef CHECKERS_ENGINE_ECHECKERS_H
#define CHECKERS_ENGINE_ECHECKERS_H

#include "checkers.h"

class ECheckers : public Checkers {
  public:
    ECheckers() = default;
    ~ECheckers() override = default;

    // Player moves, given as start and final square numbers.
    bool go1(int from, int to) override;
    bool go2_human(int from, int to) override;
    int type() const override { return ENGLISH; }

    // Capture tests.
    bool checkCapture1() const override;
    bool checkCapture2() const override;
    bool checkCapture1(int i) const override;

    // Search moves of side 2: each complete move goes to the continuation call.
    void kingMove2(int from, int& resMax) override;
    bool manCapture2(int from, int& resMax) override;
    bool kingCapture2(int from, int dir, int& resMax) override;

    // Player capture routes: true when a route from `from`, first jump along
    // `dir`, ends on `target` and has been applied.
    bool manCapture1(int from, int dir, bool& found) override;
    bool kingCapture1(int from, int dir, bool& found) override;
    bool manCapture2(int from, int dir, bool& found) override;
    bool kingCapture2(int from, int dir, bool& found) override;

  private:
    bool playCapture1(int from);
    bool playCapture2(int from);
    bool playStep(int from, int piece);
    bool playerJump(int from, int dir, bool& found, int piece);
    bool continueRoute(int from, int dir, bool& more, int piece);
};

#endif
