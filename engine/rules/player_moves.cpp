/*
 * Works out a player's move for either side under rules given as flags. playerMove stores the
 * destination in engine.target, asks the engine whether the side must capture, and then either
 * tries a plain move or searches capture routes. A route advances one jump at a time through the
 * engine's own capture slots, with manRoute as the man's part. Board and target are shared by the
 * whole recursion, so a failed attempt must put back the squares it changed.
 */
#include "rules/player_moves.h"

namespace player_moves {

using draughts::kDirections;

const Player kPlayer1{Checkers::MAN1, Checkers::KING1, Checkers::isSide2, -1};
const Player kPlayer2{Checkers::MAN2, Checkers::KING2, Checkers::isSide1, +1};

namespace {

// A jump over the first piece along the diagonal for a flying king, over the
// neighbour otherwise.
bool jumpsAlong(const int* board, int i, int dir, bool flying, bool (*isFoe)(int)) {
    int s = i + dir;
    // No bound is tested: the walk ends at the first square that is not FREE, so the cells around
    // the board must not be FREE.
    while (flying && board[s] == Checkers::FREE) {
        s += dir;
    }
    // s + dir is read only once s is known to be a playable square.
    return isFoe(board[s]) && board[s + dir] == Checkers::FREE;
}

bool captureRoute(Checkers& engine, const PlayerRules& rules, const Player& p, int from) {
    const int code = engine.board[from];
    if (code != p.man && code != p.king) {
        return false;
    }
    const bool asKing = code == p.king;
    bool found = false;
    for (int dir : kDirections) {
        // The direction of the first jump is checked here because manRoute does not check it;
        // without this a man limited to forward captures could open a route backward.
        if (p.capturesAlong(dir, asKing, rules) &&
            continueRoute(engine, p, asKing, from, dir, found)) {
            return true;
        }
    }
    return false;
}

// Whether target lies one step from `from` along a direction the piece may
// step in, or, for a flying king, anywhere along a diagonal with nothing in between.
bool reaches(const Checkers& engine, const PlayerRules& rules, const Player& p, int from,
             bool asKing) {
    for (int dir : kDirections) {
        // Holds under both rule sets: menCaptureBackward widens captures, not plain steps.
        if (!asKing && !p.isForward(dir)) {
            continue;
        }
        if (asKing && rules.flyingKings) {
            for (int s = from + dir; engine.board[s] == Checkers::FREE; s += dir) {
                if (s == engine.target) {
                    return true;
                }
            }
        } else if (from + dir == engine.target) {
            return true;
        }
    }
    return false;
}

bool plainMove(Checkers& engine, const PlayerRules& rules, const Player& p, int from) {
    int* board = engine.board;
    const int to = engine.target;
    // Also refuses a move onto the mover's own square, which only a capture
    // route can end on.
    if (board[to] != Checkers::FREE) {
        return false;
    }
    if (board[from] == p.man && reaches(engine, rules, p, from, false)) {
        board[from] = Checkers::FREE;
        board[to] = p.crowns(to) ? p.king : p.man;
        return true;
    }
    if (board[from] == p.king && reaches(engine, rules, p, from, true)) {
        board[from] = Checkers::FREE;
        board[to] = p.king;
        return true;
    }
    return false;
}

}  // namespace

// Looks for a first jump without touching the board, which is enough to tell whether the side must
// capture.
bool hasJump(const Checkers& engine, const PlayerRules& rules, const Player& p, int i) {
    const int code = engine.board[i];
    if (code != p.man && code != p.king) {
        return false;
    }
    const bool asKing = code == p.king;
    for (int dir : kDirections) {
        if (p.capturesAlong(dir, asKing, rules) &&
            jumpsAlong(engine.board, i, dir, asKing && rules.flyingKings, p.isFoe)) {
            return true;
        }
    }
    return false;
}

bool anyJump(const Checkers& engine, const PlayerRules& rules, const Player& p) {
    for (int i = Checkers::kFirstIndex; i <= Checkers::kLastIndex; ++i) {
        if (hasJump(engine, rules, p, i)) {
            return true;
        }
    }
    return false;
}

bool continueRoute(Checkers& engine, const Player& p, bool asKing, int from, int dir, bool& found) {
    if (p.isSideOne()) {
        return asKing ? engine.kingCapture1(from, dir, found)
                      : engine.manCapture1(from, dir, found);
    }
    return asKing ? engine.kingCapture2(from, dir, found) : engine.manCapture2(from, dir, found);
}

// When found is left alone there was no jump along dir; when it is set on a false return, the jump
// exists but no route from it ends on the target. In both cases the board is as before.
bool manRoute(Checkers& engine, const PlayerRules& rules, const Player& p, int from, int dir,
              bool& found) {
    int* board = engine.board;
    const int jumped = from + dir;
    if (!p.isFoe(board[jumped])) {
        return false;
    }
    const int landing = jumped + dir;
    if (board[landing] != Checkers::FREE) {
        return false;
    }
    const int taken = board[jumped];
    bool more = false;
    board[from] = Checkers::FREE;
    board[jumped] = Checkers::BLOCKED;

    bool finished = false;
    if (p.crowns(landing)) {
        board[landing] = p.king;
        // Otherwise a man crowned by a jump ends its move there.
        if (rules.crownedManGoesOn) {
            finished = continueRoute(engine, p, true, landing, p.crownedDirection(dir), more);
        }
    } else if (rules.menCaptureBackward) {
        board[landing] = p.man;
        const draughts::Across a = draughts::across(dir);
        // The first continuation that succeeds has already made its move, so || must stop there;
        // trying another would disturb the finished position.
        finished = continueRoute(engine, p, false, landing, a.first, more) ||
                   continueRoute(engine, p, false, landing, a.second, more) ||
                   continueRoute(engine, p, false, landing, dir, more);
    } else {
        board[landing] = p.man;
        for (int next : kDirections) {
            if (p.isForward(next) && continueRoute(engine, p, false, landing, next, more)) {
                finished = true;
                break;
            }
        }
    }
    // The target counts as an end only while more is false, that is, when no jump goes on from the
    // landing square. If a man lands on the target with another piece to take, the route must go
    // on, and if it then ends elsewhere the move is refused.
    if (finished || (!more && landing == engine.target)) {
        // The returning calls clear one jumped square each, so a route of three jumps takes off
        // three pieces.
        board[jumped] = Checkers::FREE;
        return true;
    }
    board[landing] = Checkers::FREE;
    board[jumped] = taken;
    // The man's code goes back even when the landing had crowned it.
    board[from] = p.man;
    found = true;
    return false;
}

bool playerMove(Checkers& engine, const PlayerRules& rules, const Player& p, int from, int to) {
    if (!Checkers::isSquareNumber(from) || !Checkers::isSquareNumber(to)) {
        return false;
    }
    const int start = engine.internal(from);
    engine.target = engine.internal(to);
    const bool mustCapture = p.isSideOne() ? engine.checkCapture1() : engine.checkCapture2();
    // One piece able to capture binds the whole side: a plain step by another piece is refused, as
    // captureRoute finds no jump for it.
    return mustCapture ? captureRoute(engine, rules, p, start) : plainMove(engine, rules, p, start);
}

}  // namespace player_moves
