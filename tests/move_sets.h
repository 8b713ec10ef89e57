// The moves a player can enter and the moves the search generates, both found
// on a live engine, for comparing one with the other. Every player move tried
// is checked against the invariants, refusals included.
#ifndef CHECKERS_TESTS_MOVE_SETS_H
#define CHECKERS_TESTS_MOVE_SETS_H

#include <algorithm>
#include <string>
#include <vector>

#include "checkers.h"
#include "invariants.h"

namespace move_sets {

using invariants::Board;

struct PlayerMove {
    int from;
    int to;
    Board after;
};

// Puts an engine back to a captured state.
inline void restore(Checkers& engine, const invariants::EngineState& state) {
    std::copy(state.board.begin(), state.board.end(), engine.board);
    engine.undoList = state.undoList;
    engine.redoList = state.redoList;
}

// Tries every pair of square numbers as a move of `side` (1: go1, 2: go2_human)
// and collects the accepted ones; the engine is left as it was. Returns the
// first broken invariant, or an empty string.
inline std::string playerMoves(Checkers& engine, int side, std::vector<PlayerMove>& moves) {
    moves.clear();
    const invariants::EngineState before = invariants::capture(engine);
    const auto accepted = side == 1 ? invariants::Step::Side1Move : invariants::Step::Side2Move;
    for (int from = 0; from < Checkers::kSquares; ++from) {
        for (int to = 0; to < Checkers::kSquares; ++to) {
            const bool moved = side == 1 ? engine.go1(from, to) : engine.go2_human(from, to);
            const std::string broken =
                invariants::checkStep(before, engine, moved ? accepted : invariants::Step::Refused);
            if (!broken.empty()) {
                return "move " + std::to_string(from) + " -> " + std::to_string(to) + ": " + broken;
            }
            if (moved) {
                moves.push_back({from, to, invariants::boardOf(engine)});
                restore(engine, before);
            }
        }
    }
    return {};
}

namespace detail {

// Collects the board at every continuation call, the jumped pieces removed.
class Collector : public MoveVisitor {
  public:
    void visit(Checkers& engine, int&, bool) override {
        Board b = invariants::boardOf(engine);
        for (int i : Checkers::kInterior) {
            if (b[i] == Checkers::BLOCKED) {
                b[i] = Checkers::FREE;
            }
        }
        boards.push_back(b);
    }
    std::vector<Board> boards;
};

// The position seen from the other side: index i takes the colour swap of the
// code at 53 - i; the border stays BLOCKED.
inline Board turned(const Board& b) {
    Board t{};
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        t[i] = b[i] == Checkers::BLOCKED ? Checkers::BLOCKED
                                         : draughts::swapColour(b[Checkers::kBoardSize - 1 - i]);
    }
    return t;
}

}  // namespace detail

// Every position the search generates for `side` from the engine's board
// (side 1 through the turned position, as the search sees replies). The
// engine's board is left as it was; a generator that does not restore it is
// reported.
inline std::string generatedMoves(Checkers& engine, int side, std::vector<Board>& positions) {
    positions.clear();
    const Board start = invariants::boardOf(engine);
    Checkers& generator =
        side == 2 ? engine : invariants::loadScratch(engine.type(), detail::turned(start));
    const Board handed = invariants::boardOf(generator);
    detail::Collector collector;
    MoveVisitor* const previous = generator.visitor;
    generator.visitor = &collector;
    const int savedDepth = generator.depth;
    generator.depth = 1;
    int resMax = 0;
    generator.generateMoves2(resMax);
    generator.depth = savedDepth;
    generator.visitor = previous;
    if (invariants::boardOf(generator) != handed) {
        return "the search's move generators did not restore the board: " +
               invariants::firstDifference(handed, invariants::boardOf(generator));
    }
    for (Board& b : collector.boards) {
        positions.push_back(side == 2 ? b : detail::turned(b));
    }
    return {};
}

// Whether the engine's end-of-game test lets `side` move.
inline bool canMove(const Checkers& engine, int side) {
    return side == 1 ? engine.checkMove1() || engine.checkCapture1()
                     : engine.checkMove2() || engine.checkCapture2();
}

// The player's moves, the search's moves and the end-of-game test agree: a
// side can move exactly when it has a legal player move and exactly when the
// search finds one, and every player move is one that the search generates.
inline std::string checkAgreement(Checkers& engine, int side, std::vector<PlayerMove>& moves,
                                  std::vector<Board>& generated) {
    std::string broken = playerMoves(engine, side, moves);
    if (!broken.empty()) {
        return broken;
    }
    broken = generatedMoves(engine, side, generated);
    if (!broken.empty()) {
        return broken;
    }
    const std::string where = "side " + std::to_string(side) + " in " + engine.toString(false);
    const bool test = canMove(engine, side);
    if (test != !moves.empty() || test != !generated.empty()) {
        return where + ": the end-of-game test says " + (test ? "can" : "cannot") +
               " move, the player has " + std::to_string(moves.size()) + " moves, the search " +
               std::to_string(generated.size());
    }
    for (const PlayerMove& m : moves) {
        if (std::find(generated.begin(), generated.end(), m.after) == generated.end()) {
            return where + ": the player move " + std::to_string(m.from) + " -> " +
                   std::to_string(m.to) + " is not among the search's moves";
        }
    }
    return {};
}

}  // namespace move_sets

#endif
