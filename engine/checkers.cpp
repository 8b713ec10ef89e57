/*
 * Holds a draughts position on a padded board and picks side 2's move by a fixed-depth search.
 * go2Exhaustive calls turn(), which has generateMoves2 play side 2's moves in place; turn(resMax,
 * flag) then turns the board round, calls turn() for the opponent and folds the negated value into
 * resMax. The generators therefore only need to know side 2's moves. Every step edits the one
 * shared board, so each change must be taken back before the next move is tried.
 */
#include "checkers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace {

// Square 4 is index 11. The skipped indices, such as 10, 15, 16 and 21, are border entries, so a
// step of 5 or 6 off the side of a row lands on one of them and not on another row.
const int kSquareIndex[Checkers::kSquares] = {
    6,  7,  8,  9,  11, 12, 13, 14, 17, 18, 19, 20, 22, 23, 24, 25,
    28, 29, 30, 31, 33, 34, 35, 36, 39, 40, 41, 42, 44, 45, 46, 47,
};

// A code that may stand on a playable square between moves.
bool isPositionCode(int code) {
    return code >= Checkers::MAN1 && code <= Checkers::MAN2;
}

void copyPlayable(const int* from, int* to) {
    std::copy(from + Checkers::kFirstIndex, from + Checkers::kLastIndex + 1,
              to + Checkers::kFirstIndex);
}

}  // namespace

// A jumped piece needs a square on either side of it along the diagonal, so edge squares are left
// out.
const int Checkers::kInterior[kInteriorCount] = {12, 13, 14, 17, 18, 19, 23, 24, 25,
                                                 28, 29, 30, 34, 35, 36, 39, 40, 41};

Checkers::Checkers() {
    // Blocks all entries first; the loop then overwrites only playable ones, which leaves the
    // border blocked.
    std::fill(board, board + kBoardSize, static_cast<int>(BLOCKED));
    for (int s = 0; s < kSquares; ++s) {
        board[internal(s)] = s < 12 ? MAN2 : s < 20 ? FREE : MAN1;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

Checkers::~Checkers() = default;

int Checkers::internal(int square) const {
    return kSquareIndex[square];
}

int Checkers::item(int square) const {
    return board[internal(square)];
}

bool Checkers::setup(int* codes) {
    for (int s = 0; s < kSquares; ++s) {
        board[internal(s)] = codes[s];
    }
    return true;
}

// Anything but a side 1 piece falls to the default before a neighbour is read. Playable indices
// run from 6 to 47 and steps are at most 6, so the reads stay within entries 0 to 53.
bool Checkers::checkMove1(int index) const {
    const int* b = board;
    switch (b[index]) {
        case MAN1:
            return b[index - 6] == FREE || b[index - 5] == FREE;
        case KING1:
            return b[index - 6] == FREE || b[index - 5] == FREE || b[index + 5] == FREE ||
                   b[index + 6] == FREE;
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
        if (b[i] == MAN2 && (b[i + 5] == FREE || b[i + 6] == FREE)) {
            return true;
        }
        if (b[i] == KING2 &&
            (b[i - 6] == FREE || b[i - 5] == FREE || b[i + 5] == FREE || b[i + 6] == FREE)) {
            return true;
        }
    }
    return false;
}

// Turning sends square k to 31 - k and code c to 6 - c: a 1 on square 31 is written first, as 5.
// The tab after the last code is white space that fromString accepts.
std::string Checkers::toString(bool turned) const {
    int codes[kSquares];
    for (int k = 0; k < kSquares; ++k) {
        if (turned) {
            codes[kSquares - 1 - k] = 6 - item(k);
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
bool Checkers::fromString(const std::string& text) {
    std::istringstream in(text);
    int codes[kSquares];
    for (int& code : codes) {
        if (!(in >> code) || !isPositionCode(code)) {
            return false;
        }
    }
    in >> std::ws;
    if (!in.eof()) {
        return false;
    }
    return setup(codes);
}

void Checkers::go2Exhaustive() {
    depth = 0;
    // If side 2 has no move, nothing overwrites bestBoard, and this copy makes the final copy back
    // leave the position as it was.
    copyPlayable(board, bestBoard);
    rootValue = turn();
    copyPlayable(bestBoard, board);
}

int Checkers::turn() {
    ++nodes;
    // The value that stands if no move is found. With maxDepth 4 it is -40 at the root and -20 two
    // plies down, so a later loss is preferred.
    int resMax = (depth - maxDepth) * 10;
    ++depth;
    generateMoves2(resMax);
    --depth;
    return resMax;
}

void Checkers::generateMoves2(int& resMax) {
    generateMoves2(resMax, checkCapture2());
}

void Checkers::generateMoves2(int& resMax, bool mustCapture) {
    if (mustCapture) {
        for (int i = kFirstIndex; i <= kLastIndex; ++i) {
            if (board[i] == KING2) {
                kingCapture2(i, -6, resMax);
                kingCapture2(i, -5, resMax);
                kingCapture2(i, 5, resMax);
                kingCapture2(i, 6, resMax);
            } else if (board[i] == MAN2) {
                manCapture2(i, resMax);
            }
        }
        return;
    }
    if (!checkMove2()) {
        // resMax keeps the loss value: a side that cannot move has lost.
        return;
    }
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        if (board[i] == KING2) {
            kingMove2(i, resMax);
        } else if (board[i] == MAN2) {
            for (int j : {i + 5, i + 6}) {
                if (board[j] != FREE) {
                    continue;
                }
                board[i] = FREE;
                // Both steps from the row at 39 to 42 end on the last row, 44 to 47, where the man
                // crowns.
                board[j] = i > 38 ? KING2 : MAN2;
                turn(resMax, false);
                board[j] = FREE;
                board[i] = MAN2;
            }
        }
    }
}

void Checkers::turn(int& resMax, bool flag) {
    if (visitor != nullptr) {
        visitor->visit(*this, resMax, flag);
        return;
    }
    if (depth >= maxDepth) {
        if (resMax < 0) {
            resMax = 0;
        }
        return;
    }
    // The pieces jumped by a capture leave the board for the reply.
    int freed[kInteriorCount];
    int freedCount = 0;
    if (flag) {
        for (int i : kInterior) {
            if (board[i] == BLOCKED) {
                freed[freedCount++] = i;
                board[i] = FREE;
            }
        }
    }
    int saved[kBoardSize];
    copyPlayable(board, saved);
    for (int i = kFirstIndex; i <= kLastIndex; ++i) {
        // 53 - i mirrors the index and 6 - code swaps the sides. Border entries between the rows
        // become 6, which is not FREE and so still stops a step; the next turn makes them 0 again.
        board[i] = 6 - saved[kBoardSize - 1 - i];
    }
    const int value = -turn();
    copyPlayable(saved, board);

    // Must run after the board is restored but before the jumped pieces return, because it may
    // copy the board into bestBoard.
    foldRootMove(resMax, value);

    for (int k = 0; k < freedCount; ++k) {
        board[freed[k]] = BLOCKED;
    }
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
        ++tieCount;
        // A third equal move replaces the choice with chance 1 in 3, which leaves the earlier two
        // at 1 in 3 each.
        if (std::rand() % tieCount == 0) {
            copyPlayable(board, bestBoard);
        }
    }
}

bool Checkers::save_undo(const std::string& text) {
    undoList.push_back(text);
    // Swapping with an empty temporary also frees the storage, which clear() need not do.
    std::vector<std::string>().swap(redoList);
    return true;
}

void Checkers::undo() {
    if (undoList.empty()) {
        return;
    }
    // Copied because pop_back destroys the entry before fromString reads it.
    const std::string text = undoList.back();
    redoList.push_back(toString(false));
    undoList.pop_back();
    fromString(text);
}

void Checkers::redo() {
    if (redoList.empty()) {
        return;
    }
    const std::string text = redoList.back();
    undoList.push_back(toString(false));
    redoList.pop_back();
    fromString(text);
}

Checkers::GameSkill Checkers::index2skill(int index) {
    if (index > 1) {
        return static_cast<GameSkill>(index + 4);
    }
    return index == 1 ? NOVICE : BEGINNER;
}

int Checkers::skill2index(GameSkill level) {
    // Reverses index2skill: 6 gives 2 and 9 gives 5. A value of 4 gives 1, as does 5, and anything
    // lower gives 0.
    const int t = static_cast<int>(level) - 4;
    if (t < 0) {
        return 0;
    }
    return t == 0 ? 1 : t;
}
