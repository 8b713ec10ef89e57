/*
 * Plays draughts with kings that move one step at a time and men that capture forward. The
 * player's moves of both sides run through the shared playerMove, which comes back through the
 * capture slots here for each jump of a route. The search moves of side 2 are tried straight on
 * the board: made, handed to turn() and taken back, so the board stands as before when a generator
 * returns.
 */
#include "rules/echeckers.h"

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

// Short kings, men capturing forward only, a crowned man stopping there.
constexpr player_moves::PlayerRules kRules{false, false, false};

// Depth-first search for a route that ends on engine.target, calling itself through continueRoute.
// True leaves the route applied; false leaves the board as it was, with found set if this jump
// could be made.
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
    // The fourth diagonal is left out because it leads back over the piece just jumped.
    if (continueRoute(engine, p, true, landing, a.first, more) ||
        continueRoute(engine, p, true, landing, a.second, more) ||
        continueRoute(engine, p, true, landing, dir, more)) {
        board[jumped] = Checkers::FREE;
        return true;
    }

    // A stop is allowed only where no further jump exists: if the king stands on the target but
    // can jump on, this landing does not count as an end.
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

}  // namespace

bool ECheckers::go1(int from, int to) {
    // Taken before the move, since playerMove changes the board; a refused move saves nothing.
    const std::string before = toString(false);
    return player_moves::playerMove(*this, kRules, kPlayer1, from, to) && save_undo(before);
}

bool ECheckers::go2_human(int from, int to) {
    return player_moves::playerMove(*this, kRules, kPlayer2, from, to);
}

bool ECheckers::checkCapture1() const {
    return player_moves::anyJump(*this, kRules, kPlayer1);
}

bool ECheckers::checkCapture1(int i) const {
    return isPlayableIndex(i) && player_moves::hasJump(*this, kRules, kPlayer1, i);
}

bool ECheckers::checkCapture2() const {
    return player_moves::anyJump(*this, kRules, kPlayer2);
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

// Walks a man's capture routes to their ends and reports whether there was a jump at all, which
// tells the call one level up whether its own landing was the end.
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
        // One lower per jump and one higher on the way back: started at 0, a double jump first
        // calls turn() with -2, and if that leaves 3, the caller sees 5.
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
        // The jumped pieces are still BLOCKED on the board during this call; they come back as the
        // calls unwind.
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
    return player_moves::manRoute(*this, kRules, kPlayer1, from, dir, found);
}

bool ECheckers::kingCapture1(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer1, from, dir, found);
}

// The bool& tells this player route from the search generator of the same name, which takes an
// int&.
bool ECheckers::manCapture2(int from, int dir, bool& found) {
    return player_moves::manRoute(*this, kRules, kPlayer2, from, dir, found);
}

bool ECheckers::kingCapture2(int from, int dir, bool& found) {
    return kingRoute(*this, kPlayer2, from, dir, found);
}
