#include "rules/rcheckers.h"

#include <string>

using draughts::Across;
using draughts::across;
using draughts::kDirections;

namespace {

// Whether the piece on i can jump in some direction: a man over a neighbour, a
// flying king over the first piece along the diagonal.
bool hasJump(const int* board, int i, bool flying, bool (*isFoe)(int)) {
    for (int dir : kDirections) {
        int s = i + dir;
        while (flying && board[s] == Checkers::FREE) {
            s += dir;
        }
        // s + dir is read only once s is known to be a playable square.
        if (isFoe(board[s]) && board[s + dir] == Checkers::FREE) {
            return true;
        }
    }
    return false;
}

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
    // The only diagonal a man crowned by a jump along dir can go on along: the
    // other one leads back over the piece just jumped.
    int crownedDirection(int dir) const { return dir - 11 * forward; }
    bool isSideOne() const { return forward < 0; }
};

const Player kPlayer1{Checkers::MAN1, Checkers::KING1, Checkers::isSide2, -1};
const Player kPlayer2{Checkers::MAN2, Checkers::KING2, Checkers::isSide1, +1};

// Goes on with a route through the engine's own slots, so that a derived rule
// set sees every step.
bool continueRoute(Checkers& engine, const Player& p, bool asKing, int from, int dir, bool& found) {
    if (p.isSideOne()) {
        return asKing ? engine.kingCapture1(from, dir, found)
                      : engine.manCapture1(from, dir, found);
    }
    return asKing ? engine.kingCapture2(from, dir, found) : engine.manCapture2(from, dir, found);
}

bool manRoute(Checkers& engine, const Player& p, int from, int dir, bool& found) {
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

    bool finished;
    if (p.crowns(landing)) {
        board[landing] = p.king;
        finished = continueRoute(engine, p, true, landing, p.crownedDirection(dir), more);
    } else {
        board[landing] = p.man;
        const Across a = across(dir);
        finished = continueRoute(engine, p, false, landing, a.first, more) ||
                   continueRoute(engine, p, false, landing, a.second, more) ||
                   continueRoute(engine, p, false, landing, dir, more);
    }
    if (finished || (!more && landing == engine.target)) {
        board[jumped] = Checkers::FREE;
        return true;
    }
    board[landing] = Checkers::FREE;
    board[jumped] = taken;
    board[from] = p.man;
    found = true;
    return false;
}

bool kingRoute(Checkers& engine, const Player& p, int from, int dir, bool& found) {
    int* board = engine.board;
    int jumped = from + dir;
    while (board[jumped] == Checkers::FREE) {
        jumped += dir;
    }
    if (!p.isFoe(board[jumped]) || board[jumped + dir] != Checkers::FREE) {
        return false;
    }
    const int taken = board[jumped];
    bool more = false;
    board[from] = Checkers::FREE;
    board[jumped] = Checkers::BLOCKED;

    const Across a = across(dir);
    int landing = jumped + dir;
    for (; board[landing] == Checkers::FREE; landing += dir) {
        board[landing] = p.king;
        if (continueRoute(engine, p, true, landing, a.first, more) ||
            continueRoute(engine, p, true, landing, a.second, more)) {
            board[jumped] = Checkers::FREE;
            return true;
        }
        board[landing] = Checkers::FREE;
    }
    // Straight on finds the same next piece from every landing square.
    const int farthest = landing - dir;
    board[farthest] = p.king;
    if (continueRoute(engine, p, true, farthest, dir, more)) {
        board[jumped] = Checkers::FREE;
        return true;
    }
    board[farthest] = Checkers::FREE;

    if (!more) {
        for (int s = farthest; s != jumped; s -= dir) {
            if (s == engine.target) {
                board[jumped] = Checkers::FREE;
                board[s] = p.king;
                return true;
            }
        }
    }
    board[jumped] = taken;
    board[from] = p.king;
    found = true;
    return false;
}

bool captureRoute(Checkers& engine, const Player& p, int from) {
    const int code = engine.board[from];
    if (code != p.man && code != p.king) {
        return false;
    }
    bool found = false;
    for (int dir : kDirections) {
        if (continueRoute(engine, p, code == p.king, from, dir, found)) {
            return true;
        }
    }
    return false;
}

// A king's plain move: target lies on one of its diagonals with nothing in between.
bool kingReaches(const Checkers& engine, int from) {
    for (int dir : kDirections) {
        for (int s = from + dir; engine.board[s] == Checkers::FREE; s += dir) {
            if (s == engine.target) {
                return true;
            }
        }
    }
    return false;
}

bool plainMove(Checkers& engine, const Player& p, int from) {
    int* board = engine.board;
    const int to = engine.target;
    // Also refuses a move onto the mover's own square, which only a capture
    // route can end on.
    if (board[to] != Checkers::FREE) {
        return false;
    }
    if (board[from] == p.man) {
        if (to != from + 5 * p.forward && to != from + 6 * p.forward) {
            return false;
        }
        board[from] = Checkers::FREE;
        board[to] = p.crowns(to) ? p.king : p.man;
        return true;
    }
    if (board[from] == p.king && kingReaches(engine, from)) {
        board[from] = Checkers::FREE;
        board[to] = p.king;
        return true;
    }
    return false;
}

}  // namespace

bool RCheckers::go1(int from, int to) {
    if (!isSquareNumber(from) || !isSquareNumber(to)) {
        return false;
    }
    const std::string before = toString(false);
    const int start = internal(from);
    target = internal(to);
    const bool moved =
        checkCapture1() ? captureRoute(*this, kPlayer1, start) : plainMove(*this, kPlayer1, start);
    return moved && save_undo(before);
}

bool RCheckers::go2_human(int from, int to) {
    if (!isSquareNumber(from) || !isSquareNumber(to)) {
        return false;
    }
    const int start = internal(from);
    target = internal(to);
    return checkCapture2() ? captureRoute(*this, kPlayer2, start)
                           : plainMove(*this, kPlayer2, start);
}

bool RCheckers::checkCapture1() const {
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if (checkCapture1(i)) {
            return true;
        }
    }
    return false;
}

bool RCheckers::checkCapture1(int i) const {
    if (!isPlayableIndex(i)) {
        return false;
    }
    switch (board[i]) {
        case MAN1:
            return hasJump(board, i, false, isSide2);
        case KING1:
            return hasJump(board, i, true, isSide2);
        default:
            return false;
    }
}

bool RCheckers::checkCapture2() const {
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if ((board[i] == MAN2 && hasJump(board, i, false, isSide1)) ||
            (board[i] == KING2 && hasJump(board, i, true, isSide1))) {
            return true;
        }
    }
    return false;
}

void RCheckers::kingMove2(int from, int& resMax) {
    board[from] = FREE;
    for (int dir : kDirections) {
        for (int s = from + dir; board[s] == FREE; s += dir) {
            board[s] = KING2;
            turn(resMax, false);
            board[s] = FREE;
        }
    }
    board[from] = KING2;
}

bool RCheckers::manCapture2(int from, int& resMax) {
    bool jumpedAny = false;
    for (int dir : kDirections) {
        const int jumped = from + dir;
        if (!isSide1(board[jumped])) {
            continue;
        }
        const int landing = jumped + dir;
        if (board[landing] != FREE) {
            continue;
        }
        const int taken = board[jumped];
        board[from] = FREE;
        board[jumped] = BLOCKED;
        --resMax;
        // Only a forward jump reaches the bottom row.
        const bool crowned = draughts::onSide2CrowningRow(landing);
        board[landing] = crowned ? KING2 : MAN2;
        pushLanding(landing);
        const bool wentOn = crowned ? kingCapture2(landing, kPlayer2.crownedDirection(dir), resMax)
                                    : manCapture2(landing, resMax);
        if (!wentOn) {
            turn(resMax, true);
        }
        ++resMax;
        popLanding();
        board[landing] = FREE;
        board[jumped] = taken;
        board[from] = MAN2;
        jumpedAny = true;
    }
    return jumpedAny;
}

bool RCheckers::kingCapture2(int from, int dir, int& resMax) {
    int jumped = from + dir;
    while (board[jumped] == FREE) {
        jumped += dir;
    }
    if (!isSide1(board[jumped]) || board[jumped + dir] != FREE) {
        return false;
    }
    const int taken = board[jumped];
    bool more = false;
    board[from] = FREE;
    board[jumped] = BLOCKED;
    --resMax;

    // Every continuation is generated, so both crossings are tried at every
    // landing square even after one of them has jumped.
    const Across a = across(dir);
    int landing = jumped + dir;
    for (; board[landing] == FREE; landing += dir) {
        board[landing] = KING2;
        pushLanding(landing);
        const bool first = kingCapture2(landing, a.first, resMax);
        const bool second = kingCapture2(landing, a.second, resMax);
        more = more || first || second;
        popLanding();
        board[landing] = FREE;
    }
    const int farthest = landing - dir;
    board[farthest] = KING2;
    pushLanding(farthest);
    if (kingCapture2(farthest, dir, resMax)) {
        more = true;
    }
    popLanding();
    board[farthest] = FREE;

    // A king that can jump on from some landing square must; only otherwise
    // may the route end on any of them.
    if (!more) {
        for (int s = farthest; s != jumped; s -= dir) {
            board[s] = KING2;
            pushLanding(s);
            turn(resMax, true);
            popLanding();
            board[s] = FREE;
        }
    }
    ++resMax;
    board[jumped] = taken;
    board[from] = KING2;
    return true;
}

bool RCheckers::manCapture1(int from, int dir, bool& found) {
    return manRoute(*this, kPlayer1, from, dir, found);
}

bool RCheckers::kingCapture1(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer1, from, dir, found);
}

bool RCheckers::manCapture2(int from, int dir, bool& found) {
    return manRoute(*this, kPlayer2, from, dir, found);
}

bool RCheckers::kingCapture2(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer2, from, dir, found);
}
