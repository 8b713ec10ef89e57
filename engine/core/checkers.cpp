/*
 * Answers questions about the padded board, reads and writes the position text, runs the
 * exhaustive search and steps through the move history. The search only ever generates side 2's
 * moves: after each one the board is turned so that the opponent becomes side 2, and the reply's
 * value is negated. The two forms of turn() call each other through the generators, sharing board,
 * depth and maxDepth. Root moves are also recorded in bestBoard, which go2Exhaustive finally
 * copies onto the board.
 */
#include "core/checkers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "core/board_adapter.h"
#include "core/levels.h"
#include "core/reply_view.h"

using draughts::copyPlayable;
using draughts::kDownLeft;
using draughts::kDownRight;
using draughts::kLossPerPly;
using draughts::kUpLeft;
using draughts::kUpRight;

namespace {

// A code that may stand on a playable square between moves.
bool isPositionCode(int code) {
    return code >= Checkers::MAN1 && code <= Checkers::MAN2;
}

// Needs a playable index: the extremes 6 - 6 = 0 and 47 + 6 = 53 are still inside the 54 entries,
// so no bounds test is made.
bool hasFreeNeighbour(const int* board, int index) {
    for (int dir : draughts::kDirections) {
        if (board[index + dir] == Checkers::FREE) {
            return true;
        }
    }
    return false;
}

}  // namespace

const int Checkers::kInterior[kInteriorCount] = {12, 13, 14, 17, 18, 19, 23, 24, 25,
                                                 28, 29, 30, 34, 35, 36, 39, 40, 41};

Checkers::Checkers() {
    // setup() writes only the playable squares, so the border gets its BLOCKED entries here and
    // must keep them: they stop every diagonal step.
    std::fill(board, board + kBoardSize, static_cast<int>(BLOCKED));
    board::toEngine(board::initialPosition(), *this);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

Checkers::~Checkers() = default;

bool Checkers::isPlayableIndex(int index) {
    if (index < kFirstIndex || index > kLastIndex) {
        return false;
    }
    // Two rows and their border repeat every 11 entries: offsets 0 to 3 and 5 to 8 are squares, 4,
    // 9 and 10 border. Index 15 gives offset 9, a border entry; index 17 gives 0, the first square
    // of its row.
    const int fromRowStart = (index - kFirstIndex) % 11;
    return fromRowStart != 4 && fromRowStart != 9 && fromRowStart != 10;
}

int Checkers::internal(int square) const {
    return isSquareNumber(square) ? draughts::indexOfSquare(square) : -1;
}

int Checkers::item(int square) const {
    return isSquareNumber(square) ? board[internal(square)] : static_cast<int>(BLOCKED);
}

bool Checkers::setup(int* codes) {
    for (int s = 0; s < kSquares; ++s) {
        // Codes are stored as given; fromString has readPosition check them beforehand.
        board[internal(s)] = codes[s];
    }
    return true;
}

bool Checkers::checkMove1(int index) const {
    if (!isPlayableIndex(index)) {
        return false;
    }
    const int* b = board;
    switch (b[index]) {
        case MAN1:
            return b[index + kUpLeft] == FREE || b[index + kUpRight] == FREE;
        case KING1:
            return hasFreeNeighbour(b, index);
        default:
            return false;
    }
}

bool Checkers::checkMove1() const {
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if (checkMove1(i)) {
            return true;
        }
    }
    return false;
}

bool Checkers::checkMove2() const {
    const int* b = board;
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        // Border entries need no separate test, since BLOCKED matches neither piece.
        if (b[i] == MAN2 && (b[i + kDownLeft] == FREE || b[i + kDownRight] == FREE)) {
            return true;
        }
        if (b[i] == KING2 && hasFreeNeighbour(b, i)) {
            return true;
        }
    }
    return false;
}

std::string Checkers::toString(bool turned) const {
    int codes[kSquares];
    for (int k = 0; k < kSquares; ++k) {
        if (turned) {
            // A man of side 1 (code 1) on square 20 is written as a man of side 2 (code 5) on
            // square 11.
            codes[kSquares - 1 - k] = draughts::swapColour(item(k));
        } else {
            codes[k] = item(k);
        }
    }
    std::ostringstream out;
    for (int code : codes) {
        out << code << '\t';
    }
    return out.str();
}

// Accepts exactly 32 piece codes that may stand on a board between moves,
// followed by nothing but white space; anything else is refused and the board
// is left as it was.
bool Checkers::readPosition(const std::string& text, int (&codes)[kSquares]) {
    std::istringstream in(text);
    for (int& code : codes) {
        if (!(in >> code) || !isPositionCode(code)) {
            return false;
        }
    }
    in >> std::ws;
    return in.eof();
}

bool Checkers::fromString(const std::string& text) {
    int codes[kSquares];
    if (!readPosition(text, codes)) {
        return false;
    }
    return setup(codes);
}

void Checkers::go2Exhaustive() {
    // Root moves must reach foldRootMove at depth 1, the depth at which it records them, so the
    // count starts from 0.
    depth = 0;
    // With no move to make, bestBoard still holds the current position and the final copy changes
    // nothing.
    copyPlayable(board, bestBoard);
    rootValue = turn();
    copyPlayable(bestBoard, board);
}

int Checkers::turn() {
    ++nodes;
    // The value if no move is found. With maxDepth 6 it is -60 at the root and -40 two plies
    // further down, so a later loss scores better.
    int resMax = (depth - maxDepth) * kLossPerPly;
    ++depth;
    generateMoves2(resMax);
    --depth;
    return resMax;
}

void Checkers::generateMoves2(int& resMax) {
    generateMoves2(resMax, checkCapture2());
}

void Checkers::generateMoves2(int& resMax, bool mustCapture) {
    // Captures are compulsory: when one exists, the plain moves below are never generated.
    if (mustCapture) {
        for (int i = kFirstIndex; i <= kLastIndex; ++i) {
            if (board[i] == KING2) {
                for (int dir : draughts::kDirections) {
                    kingCapture2(i, dir, resMax);
                }
            } else if (board[i] == MAN2) {
                manCapture2(i, resMax);
            }
        }
        return;
    }
    // With neither a capture nor a move, resMax keeps the loss value turn() gave it.
    if (!checkMove2()) {
        return;
    }
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if (board[i] == KING2) {
            kingMove2(i, resMax);
        } else if (board[i] == MAN2) {
            for (int j : {i + draughts::kDownLeft, i + draughts::kDownRight}) {
                if (board[j] != FREE) {
                    continue;
                }
                board[i] = FREE;
                // A man stepping from 39 to 44 lands as a king, so the undo below writes MAN2 back
                // to i instead of copying what stands on j. Without the undo, the ascending scan
                // would meet the moved piece again.
                board[j] = draughts::onSide2CrowningRow(j) ? KING2 : MAN2;
                turn(resMax, false);
                board[j] = FREE;
                board[i] = MAN2;
            }
        }
    }
}

void Checkers::turn(int& resMax, bool flag) {
    // Tested before the depth limit, so a visitor receives moves whatever depth and maxDepth are.
    if (visitor != nullptr) {
        visitor->visit(*this, resMax, flag);
        return;
    }
    // At the limit a position counts as 0, and captures show through the lowered resMax. A double
    // jump takes -10 to -12, this raises it to 0, and the generator's restoring leaves 2; a single
    // jump afterwards enters with 1 and leaves 2 standing.
    if (depth >= maxDepth) {
        if (resMax < 0) {
            resMax = 0;
        }
        return;
    }
    int value;
    {
        // The inner scope turns the board back before the move is folded, so bestBoard is recorded
        // from the mover's own side.
        ReplyView reply(board, flag);
        value = -turn();
    }
    // The chosen position keeps no jumped piece.
    JumpedPiecesLifted lifted(board, flag && depth == 1);
    // Only a move at depth 1 can be copied to bestBoard, which is why deeper captures skip the
    // lifting.
    foldRootMove(resMax, value);
}

// Folds a move's value into the node's best; at the root, keeps the chosen
// position, drawing uniformly among equally valued moves.
void Checkers::foldRootMove(int& resMax, int value) {
    if (resMax < value) {
        resMax = value;
        if (depth == 1) {
            copyPlayable(board, bestBoard);
            tieCount = 1;
        }
    } else if (resMax == value && depth == 1) {
        // The nth equal move replaces the choice with chance 1/n. Of three, the second survives
        // with 1/2 x 2/3 = 1/3, the same as the others.
        ++tieCount;
        if (std::rand() % tieCount == 0) {
            copyPlayable(board, bestBoard);
        }
    }
}

bool Checkers::save_undo(const std::string& text) {
    undoList.push_back(text);
    // A new move ends the line that redo would follow; swapping with an empty vector also gives up
    // the list's storage.
    std::vector<std::string>().swap(redoList);
    return true;
}

namespace {

// Loads the last entry of one list, moving it there from the position on the
// board onto the other list; nothing changes when the entry cannot be loaded.
void stepThroughHistory(Checkers& engine, std::vector<std::string>& from,
                        std::vector<std::string>& to) {
    if (from.empty()) {
        return;
    }
    // Must be taken before fromString overwrites the board. With undo entries A, B and C on the
    // board, undo loads B, leaves A and puts C on the redo list.
    const std::string current = engine.toString(false);
    if (!engine.fromString(from.back())) {
        return;
    }
    to.push_back(current);
    from.pop_back();
}

}  // namespace

void Checkers::undo() {
    stepThroughHistory(*this, undoList, redoList);
}

void Checkers::redo() {
    stepThroughHistory(*this, redoList, undoList);
}

bool Checkers::setSkill(GameSkill level) {
    if (level < kMinDepth || level > kMaxDepth) {
        return false;
    }
    maxDepth = level;
    return true;
}

Checkers::GameSkill Checkers::index2skill(int index) {
    return levelAt(index).skill;
}

int Checkers::skill2index(GameSkill level) {
    for (int index = 0; index < kLevelCount; ++index) {
        // setSkill also accepts depths that are no level, such as 3 or 10; these match nothing
        // here and give -1.
        if (kLevels[index].skill == level) {
            return index;
        }
    }
    return -1;
}
