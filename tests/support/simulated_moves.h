// The legal moves worked out the slow way, by playing every route of the
// rule set's own generator on the engine's board and reading the route off
// it: the oracle the route enumerator is checked against.
#ifndef CHECKERS_TESTS_SIMULATED_MOVES_H
#define CHECKERS_TESTS_SIMULATED_MOVES_H

#include <algorithm>
#include <vector>

#include "core/board.h"
#include "core/board_adapter.h"
#include "core/checkers.h"
#include "core/reply_view.h"
#include "record/legal_moves.h"

namespace simulated_moves {

// The square number of each board index, -1 off the playable squares.
struct SquareTable {
    int square[Checkers::kBoardSize];
    explicit SquareTable(const Checkers& engine) {
        std::fill(square, square + Checkers::kBoardSize, -1);
        for (int s = 0; s < Checkers::kSquares; ++s) {
            square[engine.internal(s)] = s;
        }
    }
};

inline int squareOf(const Checkers& engine, int index) {
    static const SquareTable table(engine);
    return index >= 0 && index < Checkers::kBoardSize ? table.square[index] : -1;
}

// Side 1 is generated on the board turned round: square k there is square 31 - k here.
inline int mapSquare(int square, bool turned) {
    return turned ? Checkers::kSquares - 1 - square : square;
}

// The position on the board at a visit, jumped pieces taken off, in the
// caller's orientation.
inline board::Position positionAt(const Checkers& engine, bool turned) {
    // The other side moves next; a jumped piece reads as no piece.
    const board::Position seen = board::fromEngine(engine, board::kSide1);
    return turned ? board::turnedRound(seen) : seen;
}

// The jumped (blocked) square between two squares of one diagonal.
inline int jumpedBetween(const Checkers& engine, int fromIndex, int toIndex) {
    for (int dir : draughts::kDirections) {
        int blocked = -1;
        for (int i = fromIndex + dir; i >= Checkers::kFirstIndex && i <= Checkers::kLastIndex;
             i += dir) {
            const int s = squareOf(engine, i);
            if (s < 0) {
                break;  // the board's edge
            }
            if (i == toIndex) {
                if (blocked >= 0) {
                    return blocked;
                }
                break;
            }
            if (engine.board[i] == Checkers::BLOCKED) {
                blocked = s;
            }
        }
    }
    return -1;
}

// Turns every generated move into a LegalMove of the caller's side.
class RouteCollector : public MoveVisitor {
  public:
    RouteCollector(const std::vector<int>& startBoard, bool turned, std::vector<LegalMove>& out)
        : startBoard_(startBoard), turned_(turned), out_(out) {}

    // The start square of the captures generated next; -1 for plain moves.
    void setFrom(int fromIndex) { fromIndex_ = fromIndex; }

    void visit(Checkers& engine, int&, bool capture) override {
        LegalMove move;
        int fromIndex = fromIndex_;
        int toIndex = -1;
        if (capture) {
            int previous = fromIndex;
            for (int k = 0; k < engine.routeLength; ++k) {
                const int landing = engine.route[k];
                move.path.push_back(mapSquare(squareOf(engine, landing), turned_));
                move.captured.push_back(
                    mapSquare(jumpedBetween(engine, previous, landing), turned_));
                previous = landing;
            }
            toIndex = previous;
        } else {
            // A plain move: the one square the mover left and the one it reached.
            for (int s = 0; s < Checkers::kSquares; ++s) {
                const int i = engine.internal(s);
                if (startBoard_[i] != engine.board[i]) {
                    (engine.board[i] == Checkers::FREE ? fromIndex : toIndex) = i;
                }
            }
            move.path.push_back(mapSquare(squareOf(engine, toIndex), turned_));
        }
        move.from = mapSquare(squareOf(engine, fromIndex), turned_);
        move.crowns =
            startBoard_[fromIndex] == Checkers::MAN2 && engine.board[toIndex] == Checkers::KING2;
        move.after = positionAt(engine, turned_);
        out_.push_back(std::move(move));
    }

  private:
    const std::vector<int>& startBoard_;
    bool turned_;
    std::vector<LegalMove>& out_;
    int fromIndex_ = -1;
};

inline bool sameRoute(const LegalMove& a, const LegalMove& b) {
    return a.from == b.from && a.path == b.path && a.captured == b.captured;
}

// Side 2's moves of the board as it stands, in the order generateMoves2 makes them.
inline void generate(Checkers& engine, bool turned, std::vector<LegalMove>& out) {
    const std::vector<int> startBoard(engine.board, engine.board + Checkers::kBoardSize);
    RouteCollector collector(startBoard, turned, out);
    MoveVisitor* const previousVisitor = engine.visitor;
    const int previousDepth = engine.depth;
    const int previousTarget = engine.target;
    const int previousRoute = engine.routeLength;
    engine.visitor = &collector;
    engine.depth = 1;
    engine.routeLength = 0;
    int resMax = 0;
    if (engine.checkCapture2()) {
        // The loop of generateMoves2, piece by piece, so that each route's start is known.
        for (int i = Checkers::kFirstIndex; i <= Checkers::kLastIndex; ++i) {
            collector.setFrom(i);
            if (engine.board[i] == Checkers::KING2) {
                for (int dir : draughts::kDirections) {
                    engine.kingCapture2(i, dir, resMax);
                }
            } else if (engine.board[i] == Checkers::MAN2) {
                engine.manCapture2(i, resMax);
            }
        }
    } else {
        engine.generateMoves2(resMax, false);
    }
    engine.visitor = previousVisitor;
    engine.depth = previousDepth;
    engine.target = previousTarget;
    engine.routeLength = previousRoute;
}

// Every legal move of one side in the engine's position, in the rule set's
// generation order, each distinct route once; the board as it was on return.
inline std::vector<LegalMove> simulatedMoves(Checkers& engine, bool side1) {
    std::vector<LegalMove> found;
    if (side1) {
        // Side 1's moves are side 2's on the board turned round, as the search sees a reply.
        const ReplyView turned(engine.board, false);
        generate(engine, true, found);
    } else {
        generate(engine, false, found);
    }
    std::vector<LegalMove> moves;
    for (LegalMove& m : found) {
        const bool seen = std::any_of(moves.begin(), moves.end(),
                                      [&](const LegalMove& k) { return sameRoute(k, m); });
        if (!seen) {
            moves.push_back(std::move(m));
        }
    }
    return moves;
}

}  // namespace simulated_moves

#endif
