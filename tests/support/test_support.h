// The vocabulary the tests share: piece aliases, the one way to put a
// position on an engine (a whole board or pieces on square numbers), the name
// printer of case tables, and a visitor that records every move the
// generators hand to the search.
#ifndef CHECKERS_TESTS_TEST_SUPPORT_H
#define CHECKERS_TESTS_TEST_SUPPORT_H

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/position.h"
#include "core/board_adapter.h"
#include "core/checkers.h"
#include "record/notation.h"

namespace testing_support {

// A position text the test knows to be one, as a position value (the initial
// position for a text that is none).
inline board::Position positionOf(const std::string& text, int toMove = board::kSide1) {
    board::Position position = board::initialPosition();
    int codes[Checkers::kSquares];
    if (Checkers::readPosition(text, codes)) {
        position = board::fromCodes(codes, toMove);
    }
    position.toMove = toMove;
    return position;
}

// The long diagonal a1-h8 by its squares' names, apart from the engine's own
// mask of it.
inline board::Mask longDiagonalByName() {
    const Layout layout = layoutFor(board::Rules::Russian, true);
    board::Mask diagonal = 0;
    for (const char* name : {"a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8"}) {
        diagonal |= board::bit(parseSquare(name, layout));
    }
    return diagonal;
}

// The pieces alone (side 1 to move), for comparing boards whoever moves.
inline board::Position piecesOf(const Checkers& engine) {
    return board::fromEngine(engine, board::kSide1);
}
inline board::Position piecesOf(board::Position position) {
    position.toMove = board::kSide1;
    return position;
}

using Board = std::array<int, Checkers::kBoardSize>;

// Piece codes, short enough for position tables.
namespace pieces {
constexpr int B = Checkers::BLOCKED;
constexpr int M1 = Checkers::MAN1;
constexpr int K1 = Checkers::KING1;
constexpr int F = Checkers::FREE;
constexpr int K2 = Checkers::KING2;
constexpr int M2 = Checkers::MAN2;
}  // namespace pieces

// (square number, piece code) pairs; every other square is FREE.
using Pieces = std::vector<std::pair<int, int>>;

// Case tables print a case by its name. A test file brings this into the
// namespace of its case types (using testing_support::operator<<), where
// GoogleTest's printer finds it.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(out << c.name) {
    return out << c.name;
}

inline Board snapshot(const Checkers& engine) {
    Board b;
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        b[i] = engine.board[i];
    }
    return b;
}

inline std::string repeated(const std::string& field, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) {
        text += field;
    }
    return text;
}

// The position text of the initial position.
inline const std::string kInitialText =
    repeated("5\t", 12) + repeated("3\t", 8) + repeated("1\t", 12);

// Puts a whole board (border entries included) on the engine. A template, so
// that a braced list of pieces never reads as a board.
template <typename B, typename = std::enable_if_t<std::is_same_v<B, Board>>>
void place(Checkers& engine, const B& board) {
    std::copy(board.begin(), board.end(), engine.board);
}

// Empties every playable square, then puts the given pieces on square numbers.
inline void place(Checkers& engine, const Pieces& pieces) {
    for (int s = 0; s < Checkers::kSquares; ++s) {
        engine.board[engine.internal(s)] = Checkers::FREE;
    }
    for (const auto& [square, code] : pieces) {
        engine.board[engine.internal(square)] = code;
    }
}

// What the board looked like at one continuation call.
struct RecordedMove {
    Board board;
    int resMax;
    bool capture;
};

// Records each generated move; installs itself for the lifetime of the object.
class RecordingVisitor : public MoveVisitor {
  public:
    explicit RecordingVisitor(Checkers& engine) : engine_(engine) { engine_.visitor = this; }
    ~RecordingVisitor() override { engine_.visitor = nullptr; }
    void visit(Checkers& engine, int& resMax, bool capture) override {
        moves.push_back({snapshot(engine), resMax, capture});
    }
    std::vector<RecordedMove> moves;

  private:
    Checkers& engine_;
};

}  // namespace testing_support

#endif
