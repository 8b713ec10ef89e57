// Properties that every rule set keeps, checked on positions reached by play:
// the search-move generators, the node generation, the search and every
// refused player move leave the board (and a refused move the history) exactly
// as they found it, and between moves the border is BLOCKED and nothing else is.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "support/test_support.h"

namespace {

using testing_support::Board;
using testing_support::operator<<;
using testing_support::snapshot;

// Plays random and searched games under each rule set, then uses every position reached as a test
// case for the generators, the search and the player moves. reachedPositions yields the positions
// as text, and forEveryPosition loads each one, plain and turned, into a single engine and hands
// that to a check. Checks compare board snapshots taken before and after a call, while
// ContractCheck looks at the board in the middle of a move by standing in as the engine's visitor.
// Since the engine is shared, a check must reset any search depth it changes.
struct RuleSet {
    const char* name;
    Checkers* (*make)();
};

// Gives each rule set a plain function with the same signature, so that it fits the table below.
// The caller owns the returned engine and should put it in a unique_ptr at once.
template <class Rules>
Checkers* make() {
    return new Rules;
}

// One row per rule set.
const RuleSet kRuleSets[] = {
    {"Russian", make<RCheckers>},
    {"English", make<ECheckers>},
};

// FREE and BLOCKED belong to neither side, so !isSide1 does not imply isSide2.
bool isSide1(int code) {
    return code == Checkers::MAN1 || code == Checkers::KING1;
}
bool isSide2(int code) {
    return code == Checkers::MAN2 || code == Checkers::KING2;
}

// The map is taken from the first rule set's engine and used for all of them, so it relies on
// every rule set numbering the board alike.
std::array<bool, Checkers::kBoardSize> playableEntries() {
    std::array<bool, Checkers::kBoardSize> playable{};
    const std::unique_ptr<Checkers> engine(kRuleSets[0].make());
    for (int s = 0; s < Checkers::kSquares; ++s) {
        playable[engine->internal(s)] = true;
    }
    return playable;
}

const std::array<bool, Checkers::kBoardSize> kPlayable = playableEntries();

::testing::AssertionResult isBetweenMoves(const Checkers& engine) {
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        const int code = engine.board[i];
        if (!kPlayable[i] && code != Checkers::BLOCKED) {
            return ::testing::AssertionFailure() << "border entry " << i << " holds " << code;
        }
        // The range test needs MAN1 and MAN2 to be the lowest and highest codes a playable square
        // may hold, with FREE and the kings between them and BLOCKED outside. Reordering the codes
        // would break it.
        if (kPlayable[i] && (code < Checkers::MAN1 || code > Checkers::MAN2)) {
            return ::testing::AssertionFailure() << "board index " << i << " holds " << code;
        }
    }
    return ::testing::AssertionSuccess();
}

// Everything a refused move must leave alone.
struct State {
    Board board;
    std::vector<std::string> undoList;
    std::vector<std::string> redoList;
};

State stateOf(const Checkers& engine) {
    return {snapshot(engine), engine.undoList, engine.redoList};
}

// Writes the fields directly instead of going through an engine operation, so no history entry is
// added. Only the board and the two lists come back; depth, maxDepth and the visitor keep their
// values.
void restore(Checkers& engine, const State& state) {
    std::copy(state.board.begin(), state.board.end(), engine.board);
    engine.undoList = state.undoList;
    engine.redoList = state.redoList;
}

bool playerMove(Checkers& engine, bool side1, int from, int to) {
    return side1 ? engine.go1(from, to) : engine.go2_human(from, to);
}

// The moves the player of one side may make, found by trying them all.
std::vector<std::pair<int, int>> acceptedMoves(Checkers& engine, bool side1) {
    // One saved state serves the whole scan. It is put back after accepted moves only, so the scan
    // depends on refused moves leaving the engine untouched, which RefusedPlayerMovesChangeNothing
    // checks separately.
    const State state = stateOf(engine);
    std::vector<std::pair<int, int>> moves;
    for (int from = 0; from < Checkers::kSquares; ++from) {
        if (side1 ? !isSide1(engine.item(from)) : !isSide2(engine.item(from))) {
            continue;
        }
        for (int to = 0; to < Checkers::kSquares; ++to) {
            // The start square is allowed as a target although it is not FREE, because a ring of
            // captures can end where it began.
            if ((engine.item(to) == Checkers::FREE || to == from) &&
                playerMove(engine, side1, from, to)) {
                moves.emplace_back(from, to);
                restore(engine, state);
            }
        }
    }
    return moves;
}

// Positions reached from the initial one: side 1 plays random player moves,
// side 2 the search's move in even games and random player moves in odd ones.
std::vector<std::string> reachedPositions(const RuleSet& rules) {
    constexpr int kGames = 16;
    constexpr int kPlies = 70;
    std::vector<std::string> positions;
    for (int game = 0; game < kGames; ++game) {
        const std::unique_ptr<Checkers> engine(rules.make());
        std::srand(1000 + game);  // after the engine has seeded it
        for (int ply = 0; ply < kPlies; ++ply) {
            // The position is recorded before the move, so one in which the mover is stuck is
            // still kept. A game adds at most 70 positions and the 16 games at most 1120.
            positions.push_back(engine->toString(false));
            const bool side1 = ply % 2 == 0;
            if (!side1 && game % 2 == 0) {
                // go2 is called only when side 2 has a move or a capture; otherwise the game ends
                // here.
                if (!engine->checkMove2() && !engine->checkCapture2()) {
                    break;
                }
                engine->go2();
                continue;
            }
            const auto moves = acceptedMoves(*engine, side1);
            if (moves.empty()) {
                break;
            }
            // The empty check above must come first, since the remainder by a size of zero is
            // undefined.
            const auto [from, to] = moves[std::rand() % moves.size()];
            playerMove(*engine, side1, from, to);
        }
    }
    return positions;
}

// Checks each continuation call against the contract of the search-move
// generators: the moving side keeps its pieces, each jump lowers resMax by
// one and leaves one side-1 piece BLOCKED, and nothing touches the border.
class ContractCheck : public MoveVisitor {
  public:
    // Construct it after the position is set up and before the generator is called: the board and
    // resMax given here are the baseline for every visit. The engine holds only a plain pointer to
    // this object, which the destructor clears.
    ContractCheck(Checkers& engine, int resMax)
        : engine_(engine), before_(snapshot(engine)), resMax_(resMax) {
        engine_.visitor = this;
    }
    ~ContractCheck() override { engine_.visitor = nullptr; }

    // A failed check cannot stop the generator from here, so the first message is kept and the
    // test compares failure with an empty string once the generator has returned.
    void visit(Checkers& engine, int& resMax, bool capture) override {
        ++calls;
        captures += capture;
        const ::testing::AssertionResult result = check(engine, resMax, capture);
        if (!result && failure.empty()) {
            failure = result.message();
        }
    }

    int calls = 0;
    int captures = 0;
    std::string failure;  // the first broken rule, if any

  private:
    ::testing::AssertionResult check(const Checkers& engine, int resMax, bool capture) const {
        // A capture chain lowers resMax once per jump: starting from -3, a visit with -5 means two
        // jumps, and exactly two squares must then be BLOCKED.
        const int jumps = resMax_ - resMax;
        int blocked = 0;
        int side1 = 0;
        int side2 = 0;
        int side1Before = 0;
        int side2Before = 0;
        for (int i = 0; i < Checkers::kBoardSize; ++i) {
            const int code = engine.board[i];
            if (!kPlayable[i]) {
                if (code != Checkers::BLOCKED) {
                    return ::testing::AssertionFailure() << "border entry " << i << " written";
                }
                continue;
            }
            // Captured pieces stay on the board as BLOCKED until the move is taken back, so a
            // BLOCKED playable square must have held a side-1 piece before.
            if (code == Checkers::BLOCKED && !isSide1(before_[i])) {
                return ::testing::AssertionFailure()
                       << "board index " << i << " BLOCKED without a side-1 piece";
            }
            blocked += code == Checkers::BLOCKED;
            side1 += isSide1(code);
            side2 += isSide2(code);
            side1Before += isSide1(before_[i]);
            side2Before += isSide2(before_[i]);
        }
        if (blocked != jumps || capture != (jumps > 0)) {
            return ::testing::AssertionFailure() << blocked << " BLOCKED, resMax lowered by "
                                                 << jumps << ", capture flag " << capture;
        }
        // Men and kings are counted alike, so a man promoted during the move does not upset the
        // totals.
        if (side2 != side2Before || side1 != side1Before - jumps) {
            return ::testing::AssertionFailure()
                   << "pieces of side 1: " << side1Before << " -> " << side1
                   << ", side 2: " << side2Before << " -> " << side2;
        }
        // A ring capture that returns to its start square still differs from the baseline, because
        // the squares it jumped are BLOCKED at this point.
        if (snapshot(engine) == before_) {
            return ::testing::AssertionFailure() << "a continuation call without a move";
        }
        return ::testing::AssertionSuccess();
    }

    Checkers& engine_;
    const Board before_;
    const int resMax_;
};

class RuleSetProperty : public ::testing::TestWithParam<RuleSet> {
  protected:
    // Runs check on every reached position and on its turned view, so that
    // the generators of side 2 meet the pieces of both sides.
    template <class Check>
    void forEveryPosition(Check check) {
        const std::vector<std::string> positions = reachedPositions(GetParam());
        // Guards against an empty success: if the games broke off early, the loop below would have
        // little or nothing to check.
        ASSERT_GT(positions.size(), 300u);
        const std::unique_ptr<Checkers> engine(GetParam().make());
        for (const std::string& position : positions) {
            for (const bool turned : {false, true}) {
                // The position is loaded afresh for each view, so a check may leave the board
                // changed without affecting the next round.
                engine->fromString(position);
                if (turned) {
                    engine->fromString(engine->toString(true));
                }
                SCOPED_TRACE(engine->toString(false));
                check(*engine);
                // A fatal assertion inside check returns only from check itself, so the loop has
                // to look for it and stop.
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
};

TEST_P(RuleSetProperty, PositionsReachedByPlayHaveOnlyTheBorderBlocked) {
    forEveryPosition([](Checkers& engine) { ASSERT_TRUE(isBetweenMoves(engine)); });
}

// Calls every search-move generator for every piece of side 2, first with the
// contract check in place of the search, then with the search itself below a
// root move.
void callEveryGenerator(Checkers& engine, bool observed) {
    using draughts::kDirections;
    const Board board = snapshot(engine);
    for (int i = Checkers::kFirstIndex; i <= Checkers::kLastIndex; ++i) {
        if (!isSide2(board[i])) {
            continue;
        }
        // For a king, call 0 makes the plain moves and calls 1 to 4 try captures along the four
        // entries of kDirections. A man needs only call 0 and leaves the loop at call 1.
        for (int call = 0; call < 5; ++call) {
            constexpr int kResMax = -3;
            int resMax = kResMax;
            std::unique_ptr<ContractCheck> contract;
            if (observed) {
                // A new object for each call gives a clean baseline and an empty failure text. It
                // is destroyed at the end of the round, also when an assertion returns early, so
                // the visitor never outlives it.
                contract = std::make_unique<ContractCheck>(engine, kResMax);
            }
            std::string name;
            if (board[i] == Checkers::MAN2) {
                if (call > 0) {
                    break;
                }
                name = "manCapture2";
                engine.manCapture2(i, resMax);
            } else if (call == 0) {
                name = "kingMove2";
                engine.kingMove2(i, resMax);
            } else {
                const int dir = kDirections[call - 1];
                name = "kingCapture2 along " + std::to_string(dir);
                engine.kingCapture2(i, dir, resMax);
            }
            SCOPED_TRACE(name + " from board index " + std::to_string(i));
            ASSERT_EQ(snapshot(engine), board);
            // resMax is compared only under the contract check, which never writes to it; with the
            // search running, no such promise is tested.
            if (observed) {
                ASSERT_EQ(resMax, kResMax);
                ASSERT_EQ(contract->failure, "");
            }
        }
    }
}

TEST_P(RuleSetProperty, SearchMoveGeneratorsKeepTheContractAndRestoreTheBoard) {
    forEveryPosition([](Checkers& engine) { callEveryGenerator(engine, true); });
}

TEST_P(RuleSetProperty, SearchMoveGeneratorsRestoreTheBoardUnderTheSearch) {
    forEveryPosition([](Checkers& engine) {
        engine.setSkill(Checkers::BEGINNER);
        engine.depth = 1;
        callEveryGenerator(engine, false);
        // This is reached even after a failed assertion, which returns only from
        // callEveryGenerator, so the shared engine goes on to the next position with depth 0.
        engine.depth = 0;
    });
}

TEST_P(RuleSetProperty, NodeGenerationMakesOnlyCompulsoryCapturesAndRestoresTheBoard) {
    forEveryPosition([](Checkers& engine) {
        const Board board = snapshot(engine);
        // Both answers are taken before generation starts and serve as the expected result: with a
        // capture available every visit must be a capture, otherwise visits occur exactly when a
        // plain move exists.
        const bool mustCapture = engine.checkCapture2();
        const bool canMove = engine.checkMove2();
        constexpr int kResMax = -7;
        int resMax = kResMax;
        ContractCheck contract(engine, kResMax);
        engine.generateMoves2(resMax);
        ASSERT_EQ(snapshot(engine), board);
        ASSERT_EQ(resMax, kResMax);
        ASSERT_EQ(contract.failure, "");
        if (mustCapture) {
            ASSERT_GT(contract.captures, 0);
            ASSERT_EQ(contract.captures, contract.calls);
        } else {
            ASSERT_EQ(contract.captures, 0);
            ASSERT_EQ(contract.calls > 0, canMove);
        }
    });
}

TEST_P(RuleSetProperty, SearchRestoresTheBoard) {
    forEveryPosition([](Checkers& engine) {
        const Board board = snapshot(engine);
        for (const int level : {2, 3}) {
            // Sets the depth directly, without setSkill, and starts the search from the root at
            // depth 0. The result of turn is ignored; only the restored board and depth matter
            // here.
            engine.maxDepth = level;
            engine.depth = 0;
            engine.turn();
            ASSERT_EQ(snapshot(engine), board) << "depth " << level;
            ASSERT_EQ(engine.depth, 0);
        }
    });
}

TEST_P(RuleSetProperty, RefusedPlayerMovesChangeNothing) {
    forEveryPosition([](Checkers& engine) {
        // Both lists start filled, so an entry wrongly added, dropped or cleared by a refused move
        // would show. The texts need not be positions, since nothing here loads them.
        engine.undoList = {"older", "old"};
        engine.redoList = {"undone"};
        const State state = stateOf(engine);
        const std::string before = engine.toString(false);
        // The ranges go one past the squares at both ends, so -1 and kSquares are tried as well.
        // With 32 squares that makes 34 times 34 pairs for each side.
        for (int from = -1; from <= Checkers::kSquares; ++from) {
            for (int to = -1; to <= Checkers::kSquares; ++to) {
                for (const bool side1 : {true, false}) {
                    const auto move = [&] {
                        return std::string(side1 ? "go1(" : "go2_human(") + std::to_string(from) +
                               ", " + std::to_string(to) + ")";
                    };
                    if (!playerMove(engine, side1, from, to)) {
                        ASSERT_EQ(snapshot(engine), state.board) << move();
                        ASSERT_EQ(engine.undoList, state.undoList) << move();
                        ASSERT_EQ(engine.redoList, state.redoList) << move();
                        continue;
                    }
                    ASSERT_TRUE(isBetweenMoves(engine)) << move();
                    ASSERT_NE(snapshot(engine), state.board) << move();
                    // Only side 1's moves touch the history: go1 appends the position before the
                    // move to undoList and empties redoList, while go2_human leaves both lists
                    // alone.
                    if (side1) {
                        ASSERT_EQ(engine.undoList,
                                  (std::vector<std::string>{"older", "old", before}))
                            << move();
                        ASSERT_TRUE(engine.redoList.empty()) << move();
                    } else {
                        ASSERT_EQ(engine.undoList, state.undoList) << move();
                        ASSERT_EQ(engine.redoList, state.redoList) << move();
                    }
                    // Every pair must be tried from the same position, so an accepted move is
                    // taken back before the next one.
                    restore(engine, state);
                }
            }
        }
    });
}

// The name becomes part of the test name, so each row of kRuleSets needs a unique one made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(RuleSets, RuleSetProperty, ::testing::ValuesIn(kRuleSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
