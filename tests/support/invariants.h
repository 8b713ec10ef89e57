// What no sequence of player moves, computer moves, undo, redo or new games may
// break, checked on a live engine. Every check returns a description of the
// first broken invariant, or an empty string when all of them hold, so that
// unit tests, fuzz targets and the soak can all report the same failures.
#ifndef CHECKERS_TESTS_INVARIANTS_H
#define CHECKERS_TESTS_INVARIANTS_H

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "core/checkers.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "support/test_support.h"

namespace invariants {

using testing_support::Board;
using testing_support::snapshot;

// Everything about an engine that a step may change.
struct EngineState {
    int rules = 0;
    Board board{};
    std::vector<std::string> undoList;
    std::vector<std::string> redoList;
};

inline EngineState capture(const Checkers& engine) {
    EngineState state;
    state.rules = engine.type();
    state.board = snapshot(engine);
    state.undoList = engine.undoList;
    state.redoList = engine.redoList;
    return state;
}

// What happened between two states.
enum class Step {
    Refused,       // go1 or go2_human returned false
    Side1Move,     // go1 returned true
    Side2Move,     // go2_human returned true
    ComputerMove,  // go2
    Undo,
    Redo,
    NewGame,  // a new engine
};

inline const char* stepName(Step step) {
    switch (step) {
        case Step::Refused:
            return "refused move";
        case Step::Side1Move:
            return "side-1 move";
        case Step::Side2Move:
            return "side-2 move";
        case Step::ComputerMove:
            return "computer move";
        case Step::Undo:
            return "undo";
        case Step::Redo:
            return "redo";
        case Step::NewGame:
            return "new game";
    }
    return "?";
}

// Helpers that the tests share with the checks.

// One engine of each rule set to load texts and ask rule questions on, built
// once: building an engine reseeds rand(), which a caller may have seeded.
inline Checkers* scratchFor(int rules) {
    static RCheckers russian;
    static ECheckers english;
    switch (rules) {
        case Checkers::RUSSIAN:
            return &russian;
        case Checkers::ENGLISH:
            return &english;
        default:
            return nullptr;
    }
}

inline bool isPlayable(int index) {
    static const std::array<bool, Checkers::kBoardSize> playable = [] {
        std::array<bool, Checkers::kBoardSize> table{};
        for (int s = 0; s < Checkers::kSquares; ++s) {
            table[scratchFor(Checkers::RUSSIAN)->internal(s)] = true;
        }
        return table;
    }();
    return index >= 0 && index < Checkers::kBoardSize && playable[index];
}

inline bool isSide1(int code) {
    return code == Checkers::MAN1 || code == Checkers::KING1;
}

inline bool isSide2(int code) {
    return code == Checkers::MAN2 || code == Checkers::KING2;
}

// The scratch engine of the rules with the board put on it.
inline Checkers& loadScratch(int rules, const Board& board) {
    Checkers& scratch = *scratchFor(rules);
    testing_support::place(scratch, board);
    return scratch;
}

inline std::string firstDifference(const Board& before, const Board& after) {
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        if (before[i] != after[i]) {
            std::ostringstream out;
            out << "board index " << i << " went from " << before[i] << " to " << after[i];
            return out.str();
        }
    }
    return {};
}

namespace detail {

struct Census {
    int men1 = 0, kings1 = 0, kings2 = 0, men2 = 0;
    int side1() const { return men1 + kings1; }
    int side2() const { return men2 + kings2; }
};

inline Census census(const Board& board) {
    Census c;
    for (int code : board) {
        c.men1 += code == Checkers::MAN1;
        c.kings1 += code == Checkers::KING1;
        c.kings2 += code == Checkers::KING2;
        c.men2 += code == Checkers::MAN2;
    }
    return c;
}

inline std::string textOf(int rules, const Board& board) {
    return loadScratch(rules, board).toString(false);
}

inline std::string describeBoard(const Board& board) {
    std::ostringstream out;
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        out << board[i] << (i % 11 == 10 ? " | " : " ");
    }
    return out.str();
}

// The board on its own: border, codes, men on their crowning row.

inline std::string checkBoard(const Board& board) {
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        const int code = board[i];
        std::ostringstream out;
        if (!isPlayable(i)) {
            if (code != Checkers::BLOCKED) {
                out << "border entry " << i << " holds " << code << " instead of BLOCKED";
                return out.str();
            }
            continue;
        }
        if (code == Checkers::BLOCKED) {
            out << "playable index " << i << " holds BLOCKED between moves";
            return out.str();
        }
        if (code < Checkers::MAN1 || code > Checkers::MAN2) {
            out << "playable index " << i << " holds the unknown code " << code;
            return out.str();
        }
        if (code == Checkers::MAN1 && draughts::onSide1CrowningRow(i)) {
            out << "MAN1 stands on its crowning row at index " << i;
            return out.str();
        }
        if (code == Checkers::MAN2 && draughts::onSide2CrowningRow(i)) {
            out << "MAN2 stands on its crowning row at index " << i;
            return out.str();
        }
    }
    return {};
}

inline std::string checkHistoryList(int rules, const std::vector<std::string>& list,
                                    const char* name) {
    Checkers& scratch = *scratchFor(rules);
    for (std::size_t k = 0; k < list.size(); ++k) {
        std::ostringstream out;
        out << name << "[" << k << "] ";
        if (!scratch.fromString(list[k])) {
            out << "does not load back: \"" << list[k] << "\"";
            return out.str();
        }
        if (scratch.toString(false) != list[k]) {
            out << "is not in the form the engine writes: \"" << list[k] << "\"";
            return out.str();
        }
        const std::string broken = checkBoard(snapshot(scratch));
        if (!broken.empty()) {
            return out.str() + "holds an impossible position: " + broken;
        }
    }
    return {};
}

inline bool sameLists(const EngineState& before, const Checkers& after) {
    return before.undoList == after.undoList && before.redoList == after.redoList;
}

inline std::string describeListChange(const EngineState& before, const Checkers& after) {
    std::ostringstream out;
    out << "undo list " << before.undoList.size() << " -> " << after.undoList.size()
        << " entries, redo list " << before.redoList.size() << " -> " << after.redoList.size();
    return out.str();
}

inline bool endsWith(const std::vector<std::string>& list, const std::vector<std::string>& prefix,
                     const std::string& last) {
    if (list.size() != prefix.size() + 1 || list.back() != last) {
        return false;
    }
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        if (list[k] != prefix[k]) {
            return false;
        }
    }
    return true;
}

inline std::vector<std::string> withoutLast(std::vector<std::string> list) {
    list.pop_back();
    return list;
}

// Pieces after a move of `mover` (1 or 2): the mover keeps every piece, a king

// stays a king, at most one man is crowned, and the opponent loses pieces

// exactly when the mover had to capture.

inline std::string checkMoveCensus(const EngineState& before, const Board& after, int mover) {
    const Census b = census(before.board);
    const Census a = census(after);
    const int moverBefore = mover == 1 ? b.side1() : b.side2();
    const int moverAfter = mover == 1 ? a.side1() : a.side2();
    const int kingsBefore = mover == 1 ? b.kings1 : b.kings2;
    const int kingsAfter = mover == 1 ? a.kings1 : a.kings2;
    const int foeBefore = mover == 1 ? b.side2() : b.side1();
    const int foeAfter = mover == 1 ? a.side2() : a.side1();
    std::ostringstream out;
    if (a.side1() > b.side1() || a.side2() > b.side2()) {
        out << "a side has more pieces than before the move: side 1 " << b.side1() << " -> "
            << a.side1() << ", side 2 " << b.side2() << " -> " << a.side2();
        return out.str();
    }
    if (moverAfter != moverBefore) {
        out << "the moving side " << mover << " lost pieces: " << moverBefore << " -> "
            << moverAfter;
        return out.str();
    }
    if (kingsAfter < kingsBefore || kingsAfter > kingsBefore + 1) {
        out << "the moving side's kings went from " << kingsBefore << " to " << kingsAfter;
        return out.str();
    }
    const Checkers& rules = loadScratch(before.rules, before.board);
    const bool mustCapture = mover == 1 ? rules.checkCapture1() : rules.checkCapture2();
    if (mustCapture && foeAfter == foeBefore) {
        return "a plain move was accepted while a capture was compulsory";
    }
    if (!mustCapture && foeAfter != foeBefore) {
        out << "pieces were taken although no capture was possible: " << foeBefore << " -> "
            << foeAfter;
        return out.str();
    }
    return {};
}

inline std::string checkAcceptedMove(const EngineState& before, const Checkers& after, Step step) {
    const Board now = snapshot(after);
    if (now == before.board) {
        return "an accepted move left the board as it was";
    }
    const std::string census = checkMoveCensus(before, now, step == Step::Side1Move ? 1 : 2);
    if (!census.empty()) {
        return census;
    }
    if (step == Step::Side1Move) {
        const std::string text = textOf(before.rules, before.board);
        if (!endsWith(after.undoList, before.undoList, text) || !after.redoList.empty()) {
            return "the history did not record exactly the position before the move: " +
                   describeListChange(before, after);
        }
    } else if (!sameLists(before, after)) {
        return "a move that records nothing changed the history: " +
               describeListChange(before, after);
    }
    return {};
}

inline std::string checkComputerMove(const EngineState& before, const Checkers& after) {
    const Board now = snapshot(after);
    const Checkers& rules = loadScratch(before.rules, before.board);
    const bool canMove = rules.checkMove2() || rules.checkCapture2();
    if (!canMove) {
        return now == before.board ? std::string()
                                   : "the computer moved although side 2 had no move: " +
                                         firstDifference(before.board, now);
    }
    // Below two plies every root move is already a horizon leaf and none is
    // chosen, so the board stays as it was.
    if (now == before.board && after.maxDepth >= 2) {
        return "the computer passed although side 2 had a move";
    }
    if (now == before.board) {
        return {};
    }
    return checkAcceptedMove(before, after, Step::ComputerMove);
}

// Undo when `back` is true, else redo: the board takes the last text of one

// list, and the position it replaces goes onto the other.

inline std::string checkHistoryStep(const EngineState& before, const Checkers& after, bool back) {
    const auto& from = back ? before.undoList : before.redoList;
    const auto& to = back ? before.redoList : before.undoList;
    const auto& fromAfter = back ? after.undoList : after.redoList;
    const auto& toAfter = back ? after.redoList : after.undoList;
    if (from.empty()) {
        if (snapshot(after) != before.board || !sameLists(before, after)) {
            return "with nothing to take, it still changed the engine";
        }
        return {};
    }
    if (after.toString(false) != from.back()) {
        return "the board is not the position that was taken from the list";
    }
    const std::string replaced = textOf(before.rules, before.board);
    if (fromAfter != withoutLast(from) || !endsWith(toAfter, to, replaced)) {
        return "the lists did not move exactly one position: " + describeListChange(before, after);
    }
    return {};
}

inline std::string checkNewGame(const Checkers& after) {
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const int initial = board::codeAt(board::initialPosition(), s);
        if (after.item(s) != initial) {
            std::ostringstream out;
            out << "square " << s << " holds " << after.item(s) << " in a new game";
            return out.str();
        }
    }
    if (!after.undoList.empty() || !after.redoList.empty()) {
        return "a new game starts with history";
    }
    return {};
}

}  // namespace detail

// The engine as it stands between steps: board, search at rest, history.
inline std::string checkPosition(const Checkers& engine) {
    if (scratchFor(engine.type()) == nullptr) {
        return "unknown rules id " + std::to_string(engine.type());
    }
    std::string broken = detail::checkBoard(snapshot(engine));
    if (!broken.empty()) {
        return broken;
    }
    if (engine.depth != 0) {
        return "the search depth is " + std::to_string(engine.depth) + " between moves";
    }
    broken = detail::checkHistoryList(engine.type(), engine.undoList, "undoList");
    if (!broken.empty()) {
        return broken;
    }
    return detail::checkHistoryList(engine.type(), engine.redoList, "redoList");
}

// One step from `before` to the engine as it is now. A refusal must leave
// everything exactly as it was; every other step must leave a sound engine and
// change it only as that step may.
inline std::string checkStep(const EngineState& before, const Checkers& after, Step step) {
    std::string broken;
    if (step == Step::Refused) {
        if (snapshot(after) != before.board) {
            broken = firstDifference(before.board, snapshot(after));
        } else if (!detail::sameLists(before, after)) {
            broken = detail::describeListChange(before, after);
        }
        return broken.empty() ? broken : std::string("refused move changed the engine: ") + broken;
    }
    if (step != Step::NewGame && after.type() != before.rules) {
        return std::string(stepName(step)) + " changed the rules";
    }
    broken = checkPosition(after);
    if (broken.empty()) {
        switch (step) {
            case Step::Side1Move:
            case Step::Side2Move:
                broken = detail::checkAcceptedMove(before, after, step);
                break;
            case Step::ComputerMove:
                broken = detail::checkComputerMove(before, after);
                break;
            case Step::Undo:
            case Step::Redo:
                broken = detail::checkHistoryStep(before, after, step == Step::Undo);
                break;
            case Step::NewGame:
                broken = detail::checkNewGame(after);
                break;
            case Step::Refused:
                break;
        }
    }
    if (broken.empty()) {
        return broken;
    }
    return std::string(stepName(step)) + ": " + broken +
           "\n  before: " + detail::describeBoard(before.board) +
           "\n  after:  " + detail::describeBoard(snapshot(after));
}

}  // namespace invariants

#endif
