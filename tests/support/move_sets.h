// The moves a player can enter and the moves the search generates, both found
// on a live engine and compared by their start and final squares. Every player
// move tried is checked against the invariants, refusals included, and every
// generated move against the continuation protocol of checkers.h.
#ifndef CHECKERS_TESTS_MOVE_SETS_H
#define CHECKERS_TESTS_MOVE_SETS_H

#include <algorithm>
#include <string>
#include <vector>

#include "core/checkers.h"
#include "support/invariants.h"
#include "support/test_support.h"

namespace move_sets {

using testing_support::Board;
using testing_support::snapshot;

// A move by its start and final square numbers and the position it leaves,
// the jumped pieces taken off.
struct Move {
    int from;
    int to;
    Board after;
};

// Puts an engine back to a captured state.
inline void restore(Checkers& engine, const invariants::EngineState& state) {
    testing_support::place(engine, state.board);
    engine.undoList = state.undoList;
    engine.redoList = state.redoList;
}

// Tries every pair of square numbers as a move of `side` (1: go1, 2: go2_human)
// and collects the accepted ones; the engine is left as it was. Returns the
// first broken invariant, or an empty string.
inline std::string playerMoves(Checkers& engine, int side, std::vector<Move>& moves) {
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
                moves.push_back({from, to, snapshot(engine)});
                restore(engine, before);
            }
        }
    }
    return {};
}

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

namespace detail {

// One continuation call: the board as handed over (jumped pieces BLOCKED),
// how far resMax stood below its value on entry, and the capture flag.
struct Seen {
    Board board;
    int resMaxDrop;
    bool capture;
    bool operator==(const Seen& o) const {
        return board == o.board && resMaxDrop == o.resMaxDrop && capture == o.capture;
    }
};

class Collector : public MoveVisitor {
  public:
    explicit Collector(int resMaxOnEntry) : onEntry_(resMaxOnEntry) {}
    void visit(Checkers& engine, int& resMax, bool capture) override {
        seen.push_back({snapshot(engine), onEntry_ - resMax, capture});
    }
    std::vector<Seen> seen;

  private:
    int onEntry_;
};

// Runs `generate(resMax)` with a collector installed, at the first ply as the
// search does; the board and resMax must come back as they were handed.
template <typename Generate>
std::string collect(Checkers& engine, Generate generate, std::vector<Seen>& seen) {
    const Board handed = snapshot(engine);
    constexpr int kOnEntry = 0;
    Collector collector(kOnEntry);
    MoveVisitor* const previous = engine.visitor;
    engine.visitor = &collector;
    const int savedDepth = engine.depth;
    engine.depth = 1;
    int resMax = kOnEntry;
    generate(resMax);
    engine.depth = savedDepth;
    engine.visitor = previous;
    if (snapshot(engine) != handed) {
        return "the search's move generators did not restore the board: " +
               invariants::firstDifference(handed, snapshot(engine));
    }
    if (resMax != kOnEntry) {
        return "the search's move generators left resMax " + std::to_string(resMax - kOnEntry) +
               " away from its value on entry";
    }
    seen.insert(seen.end(), collector.seen.begin(), collector.seen.end());
    return {};
}

// Side 2's moves as the whole generator hands them out, in its order.
inline std::string wholeGeneration(Checkers& engine, std::vector<Seen>& seen) {
    return collect(
        engine, [&](int& resMax) { engine.generateMoves2(resMax); }, seen);
}

// The same moves asked of each piece's capture routes in turn, so that every
// capture is known by its start square (a king's circle ends where it began).
// Plain moves come from the whole generator; their start shows on the board.
inline std::string pieceByPiece(Checkers& engine, std::vector<Seen>& seen,
                                std::vector<int>& starts) {
    if (!engine.checkCapture2()) {
        std::string broken = wholeGeneration(engine, seen);
        starts.assign(seen.size(), -1);
        return broken;
    }
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const int i = engine.internal(s);
        std::string broken;
        if (engine.board[i] == Checkers::KING2) {
            broken = collect(
                engine,
                [&](int& resMax) {
                    for (int dir : draughts::kDirections) {
                        engine.kingCapture2(i, dir, resMax);
                    }
                },
                seen);
        } else if (engine.board[i] == Checkers::MAN2) {
            broken = collect(
                engine, [&](int& resMax) { engine.manCapture2(i, resMax); }, seen);
        }
        if (!broken.empty()) {
            return broken;
        }
        starts.resize(seen.size(), s);
    }
    return {};
}

// Reads a generated side-2 move off the board it was seen on: the jumped
// pieces are checked against resMax and the flag, then taken off; the start is
// the square side 2 left (or `start` when it is known), the end the square it
// reached (the start itself after a circle).
inline std::string readMove(const Board& before, const Seen& seen, int start, bool mustCapture,
                            Move& move) {
    move.after = seen.board;
    int jumped = 0;
    int left = -1, leftCount = 0, reached = -1, reachedCount = 0;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const int i = draughts::indexOfSquare(s);
        if (move.after[i] == Checkers::BLOCKED) {
            if (!Checkers::isSide1(before[i])) {
                return "square " + std::to_string(s) + " was jumped without a side-1 piece on it";
            }
            move.after[i] = Checkers::FREE;
            ++jumped;
        }
        const int was = before[i], now = move.after[i];
        if (Checkers::isSide2(was) && now == Checkers::FREE) {
            left = s;
            ++leftCount;
        }
        if (was == Checkers::FREE && Checkers::isSide2(now)) {
            reached = s;
            ++reachedCount;
        }
    }
    if (seen.capture != mustCapture || seen.capture != (jumped > 0)) {
        return std::string("a move was handed over with the capture flag ") +
               (seen.capture ? "set" : "clear") + ", " + std::to_string(jumped) +
               " pieces jumped, while a capture was " + (mustCapture ? "" : "not ") + "compulsory";
    }
    if (seen.resMaxDrop != jumped) {
        return "resMax stood " + std::to_string(seen.resMaxDrop) +
               " below its value on entry at a " + "move that jumped " + std::to_string(jumped) +
               " pieces";
    }
    const bool circle = leftCount == 0 && reachedCount == 0 && start >= 0;
    if (!circle && (leftCount != 1 || reachedCount != 1 || (start >= 0 && left != start))) {
        return "a generated move is not one side-2 piece going from one square to another";
    }
    move.from = circle ? start : left;
    move.to = circle ? start : reached;
    return {};
}

inline std::string where(const Checkers& engine, int side) {
    return "side " + std::to_string(side) + " in " + engine.toString(false);
}

}  // namespace detail

// Every move the search generates for `side` from the engine's board (side 1
// through the turned position, as the search sees replies), checked against
// the continuation protocol; the whole generator and the pieces' capture
// routes one by one must hand out the same moves. The engine's board is left
// as it was.
inline std::string generatedMoves(Checkers& engine, int side, std::vector<Move>& moves) {
    moves.clear();
    Checkers& generator =
        side == 2 ? engine : invariants::loadScratch(engine.type(), turned(snapshot(engine)));
    const Board before = snapshot(generator);
    const bool mustCapture = generator.checkCapture2();
    std::vector<detail::Seen> whole, byPiece;
    std::vector<int> starts;
    std::string broken = detail::wholeGeneration(generator, whole);
    if (broken.empty()) {
        broken = detail::pieceByPiece(generator, byPiece, starts);
    }
    if (broken.empty() && !(whole == byPiece)) {
        broken = "the whole generator handed out " + std::to_string(whole.size()) +
                 " moves, the pieces one by one " + std::to_string(byPiece.size()) +
                 ", or not the same ones in the same order";
    }
    for (std::size_t k = 0; broken.empty() && k < byPiece.size(); ++k) {
        Move m{};
        broken = detail::readMove(before, byPiece[k], starts[k], mustCapture, m);
        if (broken.empty()) {
            moves.push_back(side == 2 ? m
                                      : Move{Checkers::kSquares - 1 - m.from,
                                             Checkers::kSquares - 1 - m.to, turned(m.after)});
        }
    }
    return broken.empty() ? broken : detail::where(engine, side) + ": " + broken;
}

// Whether the engine's end-of-game test lets `side` move.
inline bool canMove(const Checkers& engine, int side) {
    return side == 1 ? engine.checkMove1() || engine.checkCapture1()
                     : engine.checkMove2() || engine.checkCapture2();
}

namespace detail {

inline bool hasEnds(const std::vector<Move>& moves, int from, int to) {
    return std::any_of(moves.begin(), moves.end(),
                       [&](const Move& m) { return m.from == from && m.to == to; });
}

inline bool hasMove(const std::vector<Move>& moves, const Move& move) {
    return std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
        return m.from == move.from && m.to == move.to && m.after == move.after;
    });
}

inline std::string ends(const Move& m) {
    return std::to_string(m.from) + " -> " + std::to_string(m.to);
}

}  // namespace detail

// The player's moves, the search's moves and the end-of-game test agree: a
// side can move exactly when it has a legal player move and exactly when the
// search finds one; a player may enter a start and final square exactly when
// the search generates a move with those ends, and the position the player's
// move leaves is one the search reaches with them.
inline std::string checkAgreement(Checkers& engine, int side, std::vector<Move>& moves,
                                  std::vector<Move>& generated) {
    std::string broken = playerMoves(engine, side, moves);
    if (!broken.empty()) {
        return broken;
    }
    broken = generatedMoves(engine, side, generated);
    if (!broken.empty()) {
        return broken;
    }
    const std::string at = detail::where(engine, side);
    const bool test = canMove(engine, side);
    if (test != !moves.empty() || test != !generated.empty()) {
        return at + ": the end-of-game test says " + (test ? "can" : "cannot") +
               " move, the player has " + std::to_string(moves.size()) + " moves, the search " +
               std::to_string(generated.size());
    }
    for (const Move& m : moves) {
        if (!detail::hasMove(generated, m)) {
            return at + ": the player move " + detail::ends(m) +
                   (detail::hasEnds(generated, m.from, m.to)
                        ? " leaves a position the search does not reach with those ends"
                        : " is not among the search's moves");
        }
    }
    for (const Move& g : generated) {
        if (!detail::hasEnds(moves, g.from, g.to)) {
            return at + ": the search's move " + detail::ends(g) + " cannot be entered";
        }
    }
    return {};
}

}  // namespace move_sets

#endif
