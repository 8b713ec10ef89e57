// The part of a player's move (go1, go2_human) that both rule sets share: the
// moving side, plain moves, the search for a capture route from the first
// jump, and whether a piece can capture. What differs between the rule sets
// is told by a PlayerRules; the jumps of a capture route are the rule sets'
// own (their manCapture and kingCapture slots).
#ifndef CHECKERS_ENGINE_PLAYER_MOVES_H
#define CHECKERS_ENGINE_PLAYER_MOVES_H

#include "core/checkers.h"

namespace player_moves {

// What the rule sets' player moves differ in.
struct PlayerRules {
    bool flyingKings;         // kings move and capture along the whole diagonal
    bool menCaptureBackward;  // men capture backward as well as forward
    bool crownedManGoesOn;    // a man crowned by a jump goes on capturing as a king
};

// The side whose player move is being worked out. Side 2 mirrors side 1.
struct Player {
    int man;
    int king;
    bool (*isFoe)(int);
    int forward;  // -1: men advance toward the top row, +1: toward the bottom row

    bool crowns(int index) const {
        return forward < 0 ? draughts::onSide1CrowningRow(index)
                           : draughts::onSide2CrowningRow(index);
    }
    bool isForward(int dir) const { return (dir < 0) == (forward < 0); }
    // Whether a piece may capture along dir at all under the rules.
    bool capturesAlong(int dir, bool asKing, const PlayerRules& rules) const {
        return asKing || rules.menCaptureBackward || isForward(dir);
    }
    // The only diagonal a man crowned by a jump along dir can go on along: the
    // other one leads back over the piece just jumped.
    int crownedDirection(int dir) const { return dir - 11 * forward; }
    bool isSideOne() const { return forward < 0; }
};

extern const Player kPlayer1;
extern const Player kPlayer2;

// Whether the piece on board index i (of either side, man or king) can jump.
bool hasJump(const Checkers& engine, const PlayerRules& rules, const Player& p, int i);
// Whether any piece of the side can jump.
bool anyJump(const Checkers& engine, const PlayerRules& rules, const Player& p);

// Goes on with a route through the engine's own slots, so that a derived rule
// set sees every step.
bool continueRoute(Checkers& engine, const Player& p, bool asKing, int from, int dir, bool& found);

// A man's capture route that starts with the jump from `from` along dir:
// true when a route ends on the engine's target and has been applied; found
// is set when a jump was possible at all.
bool manRoute(Checkers& engine, const PlayerRules& rules, const Player& p, int from, int dir,
              bool& found);

// The whole player move from square `from` to square `to` (square numbers):
// a capture route when the side must capture, else a plain move. True when
// it was found and made; false leaves everything as it was. go1 records
// the position for undo itself.
bool playerMove(Checkers& engine, const PlayerRules& rules, const Player& p, int from, int to);

}  // namespace player_moves

#endif
