/*
 * Plays draughts with flying kings, men that capture both ways, and captures that go on after
 * crowning. Player moves pass through the shared playerMove and return here for the king's jumps,
 * where kingRoute stops at the first route to engine.target. The search moves of side 2 follow the
 * routes to their ends instead and hand the positions reached to turn(). Both work on the one
 * board and restore it after a try, so nested calls rely on each other's undo.
 */
#include "rules/rcheckers.h"

#include <string>

#include "rules/player_moves.h"

using draughts::Across;
using draughts::across;
using draughts::kDirections;

namespace {

using player_moves::continueRoute;
using player_moves::kPlayer1;
using player_moves::kPlayer2;
using player_moves::Player;

// Flying kings, men capturing backward, a crowned man going on as a king.
constexpr player_moves::PlayerRules kRules{true, true, true};

// A flying king may land on any free square behind the piece, so a jump branches by landing square
// as well as by direction. The turns off the line are tried from the landings first, then straight
// on, and last a stop on the target.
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
    // The piece stays as BLOCKED until the route is settled: it cannot be taken twice, and the
    // king cannot fly across its square.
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

    // One answer covers the whole line. With three free squares behind the piece and a further
    // capture from the second alone, a stop on the first or third is refused too.
    if (!more) {
        for (int s = farthest; s != jumped; s -= dir) {
            if (s == engine.target) {
                board[jumped] = Checkers::FREE;
                board[s] = p.king;
                return true;
            }
        }
    }
    // The landing squares are FREE again by now, so these two lines complete the undo.
    board[jumped] = taken;
    board[from] = p.king;
    found = true;
    return false;
}

}  // namespace

bool RCheckers::go1(int from, int to) {
    // The text is taken first because playerMove alters the board, and && keeps a refused move out
    // of the undo record.
    const std::string before = toString(false);
    return player_moves::playerMove(*this, kRules, kPlayer1, from, to) && save_undo(before);
}

bool RCheckers::go2_human(int from, int to) {
    return player_moves::playerMove(*this, kRules, kPlayer2, from, to);
}

bool RCheckers::checkCapture1() const {
    return player_moves::anyJump(*this, kRules, kPlayer1);
}

bool RCheckers::checkCapture1(int i) const {
    return isPlayableIndex(i) && player_moves::hasJump(*this, kRules, kPlayer1, i);
}

bool RCheckers::checkCapture2() const {
    return player_moves::anyJump(*this, kRules, kPlayer2);
}

void RCheckers::kingMove2(int from, int& resMax) {
    board[from] = FREE;
    for (int dir : kDirections) {
        for (int s = from + dir; board[s] == FREE; s += dir) {
            board[s] = KING2;
            turn(resMax, false);
            // Cleared before the next step, so turn() meets one king and not a trail of them.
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
        // After crowning, the piece goes on as a king along the one diagonal that does not lead
        // back. Either call leaves the landing square as it found it, and the lines below put a
        // man, not a king, back on the starting square.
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
    // Lowered once for the jump, whichever landing is chosen, and raised once at the end.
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
    // Straight on is tried once, from here: a nearer landing would meet the same piece and give
    // the same positions again.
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
            // Pushed and popped around the call, so the alternatives of this loop do not pile up
            // as landings of one route.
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
    return player_moves::manRoute(*this, kRules, kPlayer1, from, dir, found);
}

// Entered through continueRoute, both for the first jump of a player's king and for the further
// jumps that kingRoute tries.
bool RCheckers::kingCapture1(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer1, from, dir, found);
}

bool RCheckers::manCapture2(int from, int dir, bool& found) {
    return player_moves::manRoute(*this, kRules, kPlayer2, from, dir, found);
}

bool RCheckers::kingCapture2(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer2, from, dir, found);
}
