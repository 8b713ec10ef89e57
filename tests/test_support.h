// Small helpers shared by the engine tests: positions built square by square,
// and a visitor that records every move the generators hand to the search.
#ifndef CHECKERS_TESTS_TEST_SUPPORT_H
#define CHECKERS_TESTS_TEST_SUPPORT_H

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "checkers.h"

namespace testing_support {

using Board = std::array<int, Checkers::kBoardSize>;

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

// Empties every playable square, then puts the given pieces on square numbers.
inline void place(Checkers& engine, std::initializer_list<std::pair<int, int>> squareCodes) {
    for (int s = 0; s < Checkers::kSquares; ++s) {
        engine.board[engine.internal(s)] = Checkers::FREE;
    }
    for (const auto& [square, code] : squareCodes) {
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
