#include "echeckers.h"

#include <string>

namespace {

bool isKing(int code) {
    return code == Checkers::KING1 || code == Checkers::KING2;
}

bool isOpponent(int piece, int code) {
    return Checkers::isSide1(piece) ? Checkers::isSide2(code) : Checkers::isSide1(code);
}

// The code a piece has once it arrives on `index`: a man reaching its far row
// becomes a king.
int arriving(int piece, int index) {
    if (piece == Checkers::MAN1 && index <= 9) {
        return Checkers::KING1;
    }
    if (piece == Checkers::MAN2 && index > 42) {
        return Checkers::KING2;
    }
    return piece;
}

// A piece `piece` standing on i can jump along dir: an adjacent opponent with
// a free square right behind it. The square behind is read only after a piece
// was found, which keeps every read inside the padded board.
bool canJump(const int* board, int i, int dir, int piece) {
    return isOpponent(piece, board[i + dir]) && board[i + 2 * dir] == Checkers::FREE;
}

// The two diagonals that cross the one a king has just jumped along, the lower
// offset first.
struct Across {
    int first;
    int second;
};

Across across(int dir) {
    if (dir == -6 || dir == 6) {
        return {-5, 5};
    }
    return {-6, 6};
}

}  // namespace

bool ECheckers::go1(int from, int to) {
    if (!Checkers::isSquareNumber(from) || !Checkers::isSquareNumber(to)) {
        return false;
    }
    const std::string before = toString(false);
    const int start = internal(from);
    target = internal(to);
    if (!Checkers::isSide1(board[start])) {
        return false;
    }
    const bool moved = checkCapture1() ? playCapture1(start) : playStep(start, board[start]);
    return moved && save_undo(before);
}

bool ECheckers::go2_human(int from, int to) {
    if (!Checkers::isSquareNumber(from) || !Checkers::isSquareNumber(to)) {
        return false;
    }
    const int start = internal(from);
    target = internal(to);
    if (!Checkers::isSide2(board[start])) {
        return false;
    }
    return checkCapture2() ? playCapture2(start) : playStep(start, board[start]);
}

bool ECheckers::playCapture1(int from) {
    bool found = false;
    if (board[from] == MAN1) {
        return manCapture1(from, -6, found) || manCapture1(from, -5, found);
    }
    return kingCapture1(from, -6, found) || kingCapture1(from, -5, found) ||
           kingCapture1(from, 5, found) || kingCapture1(from, 6, found);
}

bool ECheckers::playCapture2(int from) {
    bool found = false;
    if (board[from] == MAN2) {
        return manCapture2(from, 5, found) || manCapture2(from, 6, found);
    }
    return kingCapture2(from, -6, found) || kingCapture2(from, -5, found) ||
           kingCapture2(from, 5, found) || kingCapture2(from, 6, found);
}

// A plain move of `piece` from `from` to `target`: one square forward for a
// man, one square any way for a king, onto a free square.
bool ECheckers::playStep(int from, int piece) {
    if (board[target] != FREE) {
        return false;
    }
    const int step = target - from;
    const bool up = step == -6 || step == -5;
    const bool down = step == 5 || step == 6;
    const bool forward = Checkers::isSide1(piece) ? up : down;
    const bool backward = Checkers::isSide1(piece) ? down : up;
    if (!forward && !(backward && isKing(piece))) {
        return false;
    }
    board[from] = FREE;
    board[target] = arriving(piece, target);
    return true;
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
    if (i < kFirstIndex || i > kLastIndex) {
        return false;
    }
    const int piece = board[i];
    if (piece == MAN1) {
        return canJump(board, i, -6, piece) || canJump(board, i, -5, piece);
    }
    if (piece == KING1) {
        return canJump(board, i, -6, piece) || canJump(board, i, -5, piece) ||
               canJump(board, i, 5, piece) || canJump(board, i, 6, piece);
    }
    return false;
}

bool ECheckers::checkCapture2() const {
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        const int piece = board[i];
        if (piece == KING2 && (canJump(board, i, -6, piece) || canJump(board, i, -5, piece))) {
            return true;
        }
        if (Checkers::isSide2(piece) &&
            (canJump(board, i, 5, piece) || canJump(board, i, 6, piece))) {
            return true;
        }
    }
    return false;
}

void ECheckers::kingMove2(int from, int& resMax) {
    board[from] = FREE;
    for (int dir : {-6, -5, 5, 6}) {
        const int to = from + dir;
        if (board[to] == FREE) {
            board[to] = KING2;
            turn(resMax, false);
            board[to] = FREE;
        }
    }
    board[from] = KING2;
}

bool ECheckers::manCapture2(int from, int& resMax) {
    bool jumpedAny = false;
    for (int dir : {5, 6}) {
        if (!canJump(board, from, dir, MAN2)) {
            continue;
        }
        const int jumped = from + dir;
        const int landing = jumped + dir;
        const int taken = board[jumped];
        board[from] = FREE;
        board[jumped] = BLOCKED;
        --resMax;
        board[landing] = arriving(MAN2, landing);
        pushLanding(landing);
        // A man crowned by the jump ends its move there.
        if (board[landing] == KING2 || !manCapture2(landing, resMax)) {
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
    if (!canJump(board, from, dir, KING2)) {
        return false;
    }
    const int jumped = from + dir;
    const int landing = jumped + dir;
    const int taken = board[jumped];
    board[from] = FREE;
    board[jumped] = BLOCKED;
    --resMax;
    board[landing] = KING2;
    pushLanding(landing);
    // Every branch is followed, so all three continuations are tried.
    const Across a = across(dir);
    const bool acrossFirst = kingCapture2(landing, a.first, resMax);
    const bool acrossSecond = kingCapture2(landing, a.second, resMax);
    const bool straight = kingCapture2(landing, dir, resMax);
    if (!acrossFirst && !acrossSecond && !straight) {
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
    return playerJump(from, dir, found, MAN1);
}

bool ECheckers::kingCapture1(int from, int dir, bool& found) {
    return playerJump(from, dir, found, KING1);
}

bool ECheckers::manCapture2(int from, int dir, bool& found) {
    return playerJump(from, dir, found, MAN2);
}

bool ECheckers::kingCapture2(int from, int dir, bool& found) {
    return playerJump(from, dir, found, KING2);
}

// One jump of a player's capture route, then the rest of the route, depth
// first. The route is applied when it ends on `target`; otherwise the jump is
// taken back and `found` tells the caller that a jump existed.
bool ECheckers::playerJump(int from, int dir, bool& found, int piece) {
    if (!canJump(board, from, dir, piece)) {
        return false;
    }
    const int jumped = from + dir;
    const int landing = jumped + dir;
    const int taken = board[jumped];
    bool more = false;
    board[from] = FREE;
    board[jumped] = BLOCKED;
    board[landing] = arriving(piece, landing);
    // A man crowned by the jump ends its move there.
    const bool crowned = board[landing] != piece;
    if (!crowned && continueRoute(landing, dir, more, piece)) {
        board[jumped] = FREE;
        return true;
    }
    if (!more && landing == target) {
        board[jumped] = FREE;
        return true;
    }
    board[landing] = FREE;
    board[jumped] = taken;
    board[from] = piece;
    found = true;
    return false;
}

// The further jumps of a route from `at`, in their fixed order, each through
// the piece's own slot.
bool ECheckers::continueRoute(int at, int dir, bool& more, int piece) {
    switch (piece) {
        case MAN1:
            return manCapture1(at, -6, more) || manCapture1(at, -5, more);
        case MAN2:
            return manCapture2(at, 5, more) || manCapture2(at, 6, more);
        case KING1: {
            const Across a = across(dir);
            return kingCapture1(at, a.first, more) || kingCapture1(at, a.second, more) ||
                   kingCapture1(at, dir, more);
        }
        default: {
            const Across a = across(dir);
            return kingCapture2(at, a.first, more) || kingCapture2(at, a.second, more) ||
                   kingCapture2(at, dir, more);
        }
    }
}
