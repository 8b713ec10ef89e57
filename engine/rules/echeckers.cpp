#include "rules/echeckers.h"

#include <string>

using draughts::Across;
using draughts::across;
using draughts::kDirections;

namespace {

// Whether the piece on i can jump in some direction: over a neighbour, a man
// only forward.
bool hasJump(const int* board, int i, bool king, bool (*isFoe)(int), int forward) {
    for (int dir : kDirections) {
        if (!king && (dir < 0) != (forward < 0)) {
            continue;
        }
        // i + 2 * dir is read only once i + dir is known to be a playable square.
        if (isFoe(board[i + dir]) && board[i + 2 * dir] == Checkers::FREE) {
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
    // Men move and capture forward only; kings both ways.
    bool movesAlong(int dir, bool asKing) const { return asKing || (dir < 0) == (forward < 0); }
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

    bool finished = false;
    if (p.crowns(landing)) {
        // A man crowned by a jump ends its move there.
        board[landing] = p.king;
    } else {
        board[landing] = p.man;
        for (int next : kDirections) {
            if (p.movesAlong(next, false) && continueRoute(engine, p, false, landing, next, more)) {
                finished = true;
                break;
            }
        }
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
    const int jumped = from + dir;
    if (!p.isFoe(board[jumped]) || board[jumped + dir] != Checkers::FREE) {
        return false;
    }
    const int taken = board[jumped];
    bool more = false;
    board[from] = Checkers::FREE;
    board[jumped] = Checkers::BLOCKED;

    const Across a = across(dir);
    const int landing = jumped + dir;
    board[landing] = p.king;
    if (continueRoute(engine, p, true, landing, a.first, more) ||
        continueRoute(engine, p, true, landing, a.second, more) ||
        continueRoute(engine, p, true, landing, dir, more)) {
        board[jumped] = Checkers::FREE;
        return true;
    }

    if (!more && landing == engine.target) {
        board[jumped] = Checkers::FREE;
        return true;
    }
    board[landing] = Checkers::FREE;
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
        if (p.movesAlong(dir, code == p.king) &&
            continueRoute(engine, p, code == p.king, from, dir, found)) {
            return true;
        }
    }
    return false;
}

// A plain move: one step onto target, forward for a man, either way for a king.
bool stepReaches(const Checkers& engine, const Player& p, int from, bool asKing) {
    for (int dir : kDirections) {
        if (p.movesAlong(dir, asKing) && from + dir == engine.target) {
            return true;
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
        if (!stepReaches(engine, p, from, false)) {
            return false;
        }
        board[from] = Checkers::FREE;
        board[to] = p.crowns(to) ? p.king : p.man;
        return true;
    }
    if (board[from] == p.king && stepReaches(engine, p, from, true)) {
        board[from] = Checkers::FREE;
        board[to] = p.king;
        return true;
    }
    return false;
}

}  // namespace

bool ECheckers::go1(int from, int to) {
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

bool ECheckers::go2_human(int from, int to) {
    if (!isSquareNumber(from) || !isSquareNumber(to)) {
        return false;
    }
    const int start = internal(from);
    target = internal(to);
    return checkCapture2() ? captureRoute(*this, kPlayer2, start)
                           : plainMove(*this, kPlayer2, start);
}

bool ECheckers::checkCapture1() const {
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if (checkCapture1(i)) {
            return true;
        }
    }
    return false;
}

bool ECheckers::checkCapture1(int i) const {
    if (!isPlayableIndex(i)) {
        return false;
    }
    switch (board[i]) {
        case MAN1:
            return hasJump(board, i, false, isSide2, kPlayer1.forward);
        case KING1:
            return hasJump(board, i, true, isSide2, kPlayer1.forward);
        default:
            return false;
    }
}

bool ECheckers::checkCapture2() const {
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if ((board[i] == MAN2 && hasJump(board, i, false, isSide1, kPlayer2.forward)) ||
            (board[i] == KING2 && hasJump(board, i, true, isSide1, kPlayer2.forward))) {
            return true;
        }
    }
    return false;
}

void ECheckers::kingMove2(int from, int& resMax) {
    board[from] = FREE;
    for (int dir : kDirections) {
        const int s = from + dir;
        if (board[s] == FREE) {
            board[s] = KING2;
            turn(resMax, false);
            board[s] = FREE;
        }
    }
    board[from] = KING2;
}

bool ECheckers::manCapture2(int from, int& resMax) {
    bool jumpedAny = false;
    for (int dir : {draughts::kDownLeft, draughts::kDownRight}) {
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
        // A man crowned by the jump ends its move there.
        const bool crowned = draughts::onSide2CrowningRow(landing);
        board[landing] = crowned ? KING2 : MAN2;
        pushLanding(landing);
        const bool wentOn = !crowned && manCapture2(landing, resMax);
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

bool ECheckers::kingCapture2(int from, int dir, int& resMax) {
    const int jumped = from + dir;
    if (!isSide1(board[jumped]) || board[jumped + dir] != FREE) {
        return false;
    }
    const int taken = board[jumped];
    board[from] = FREE;
    board[jumped] = BLOCKED;
    --resMax;

    // Every continuation is generated, so all three are tried even after one
    // of them has jumped.
    const Across a = across(dir);
    const int landing = jumped + dir;
    board[landing] = KING2;
    pushLanding(landing);
    const bool first = kingCapture2(landing, a.first, resMax);
    const bool second = kingCapture2(landing, a.second, resMax);
    const bool straight = kingCapture2(landing, dir, resMax);
    if (!first && !second && !straight) {
        turn(resMax, true);
    }
    popLanding();
    board[landing] = FREE;
    ++resMax;
    board[jumped] = taken;
    board[from] = KING2;
    return true;
}

bool ECheckers::manCapture1(int from, int dir, bool& found) {
    return manRoute(*this, kPlayer1, from, dir, found);
}

bool ECheckers::kingCapture1(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer1, from, dir, found);
}

bool ECheckers::manCapture2(int from, int dir, bool& found) {
    return manRoute(*this, kPlayer2, from, dir, found);
}

bool ECheckers::kingCapture2(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer2, from, dir, found);
}
