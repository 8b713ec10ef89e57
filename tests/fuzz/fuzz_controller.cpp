// Arbitrary bytes as a script of what a person can do to the game controller:
// clicks anywhere on the board widget, new games of either kind, the settings
// dialog's Ok with any rules, a low level and either side first, and undo and
// redo while the menu offers them. The toolkit's event pump that runs between
// a person's move and the computer's reply runs commands from the script too,
// as waiting menu commands would. After every action the engine must keep its
// invariants and the controller must be in a state it can go on from.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controller/checkers_board.h"
#include "fuzz/fuzz_script.h"
#include "support/invariants.h"
#include "support/move_sets.h"
#include "support/sound_record.h"
#include "support/test_support.h"

namespace {

using invariants::EngineState;
using invariants::Step;

class Board : public CheckersBoard {
  public:
    // A new game calls this once its engine exists, before the computer may
    // open: the place to undo the engine's seeding of rand() with the time, so
    // that a script replays alike.
    void set_checkers() override {
        ++imagesChosen;
        std::srand(1);
    }
    int imagesChosen = 0;
};

// The state of a new engine of the given rules.
EngineState initialState(int rules) {
    EngineState state;
    state.rules = rules;
    Checkers& scratch = *invariants::scratchFor(rules);
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        state.board[i] = Checkers::BLOCKED;
    }
    for (int s = 0; s < Checkers::kSquares; ++s) {
        state.board[scratch.internal(s)] = board::codeAt(board::initialPosition(), s);
    }
    return state;
}

class Run {
  public:
    explicit Run(Script& script) : script_(script) {
        // Building an engine seeds rand() with the time; a script must replay alike.
        std::srand(1);
        expectedRules_ = board_.rules;
    }
    void step();

  private:
    [[noreturn]] void fault(const std::string& what) const;
    void check(const EngineState& before, Step step) const;
    void checkController() const;

    void clickAt(int dx, int dy) { click(CheckersBoard::square_at(dx, dy)); }
    void click(int square);
    void clickLegalMove();
    void pumpEvents();
    void command(std::uint8_t op);
    void newGame(bool twoPlayers);
    void historyStep(bool back);
    bool personMoveStep(int from, int to, bool back) const;
    void hint();
    void browse();
    void playOn();

    Script& script_;
    Board board_;
    bool started_ = false;
    int expectedRules_;
    int expectedDepth_ = Checkers::BEGINNER;
    std::string log_;

    // What the click in progress has done so far.
    bool pumped_ = false;
    bool pumpChangedGame_ = false;
    // Play on starts a game anew on the same board and engine.
    bool playedOn_ = false;
    EngineState afterPump_;
    int nesting_ = 0;
};

void Run::fault(const std::string& what) const {
    std::fprintf(stderr, "fuzz_controller: %s\nactions:%s\n", what.c_str(), log_.c_str());
    std::abort();
}

void Run::check(const EngineState& before, Step step) const {
    const std::string broken = invariants::checkStep(before, *board_.game, step);
    if (!broken.empty()) {
        fault(broken);
    }
}

// A state the game can go on from: a game in progress has no result yet and
// its side to move has a move; over, it has a result; the record is sound
// (testing_support::unsound_record) once a click's follow-up is over.
void Run::checkController() const {
    const Board& b = board_;
    if (b.game == nullptr) {
        fault("the controller has no engine");
    }
    const std::string broken = invariants::checkPosition(*b.game);
    if (!broken.empty()) {
        fault(broken);
    }
    if (b.game->type() != expectedRules_ || b.game->maxDepth != expectedDepth_) {
        fault("the engine does not have the rules and level of the game started");
    }
    if (b.selected < -1 || b.selected >= Checkers::kSquares) {
        fault("the selection is " + std::to_string(b.selected));
    }
    if (nesting_ == 0) {
        const std::string unsound = testing_support::unsound_record(b);
        if (!unsound.empty()) {
            fault(unsound);
        }
    }
    if (!b.gameOver()) {
        if (b.result() != 0) {
            fault("a game in progress has the result " + std::to_string(b.result()));
        }
        const bool canMove = b.side1ToMove() ? b.game->checkMove1() || b.game->checkCapture1()
                                             : b.game->checkMove2() || b.game->checkCapture2();
        if (!canMove) {
            fault("stuck: the game is in progress, but the side to move cannot move in " +
                  b.game->toString(false));
        }
    } else if (b.result() < 0 || b.result() > CheckersBoard::kDraw ||
               (b.result() == 0 && started_)) {
        fault("a game over has the result " + std::to_string(b.result()));
    }
    if (started_ && b.imagesChosen == 0) {
        fault("a new game did not choose its piece images");
    }
}

// The click of the board widget. The person's move and the computer's reply
// are checked one by one: the event pump runs between them.
void Run::click(int square) {
    log_ += " click(" + std::to_string(square) + ")";
    const EngineState before = invariants::capture(*board_.game);
    const Checkers* engine = board_.game.get();
    const bool side1 = board_.side1ToMove();
    const bool wasOver = board_.gameOver();
    const int selectedBefore = board_.selected;
    pumped_ = false;
    pumpChangedGame_ = false;

    board_.click(square, [&] {
        if (nesting_ > 0) {
            fault("the event pump ran inside itself");
        }
        // The person's move is on the board now.
        check(before, side1 ? Step::Side1Move : Step::Side2Move);
        if (board_.gameOver()) {
            fault("the event pump ran after a move that ended the game");
        }
        const EngineState afterMove = invariants::capture(*board_.game);
        const Checkers* moved = board_.game.get();
        ++nesting_;
        playedOn_ = false;
        pumpEvents();
        --nesting_;
        pumped_ = true;
        afterPump_ = invariants::capture(*board_.game);
        pumpChangedGame_ =
            playedOn_ || board_.game.get() != moved || afterPump_.board != afterMove.board ||
            afterPump_.undoList != afterMove.undoList || afterPump_.redoList != afterMove.redoList;
    });

    if (wasOver) {
        if (board_.selected != selectedBefore || board_.game.get() != engine) {
            fault("a click changed a game that is over");
        }
        check(before, Step::Refused);
    } else if (!pumped_) {
        // Refused, a selection only, or a move that ended the game at once.
        const bool changed = testing_support::snapshot(*board_.game) != before.board;
        if (changed) {
            check(before, side1 ? Step::Side1Move : Step::Side2Move);
            if (!board_.gameOver()) {
                fault("a move went without its follow-up");
            }
        } else {
            check(before, Step::Refused);
        }
    } else if (!pumpChangedGame_ && !board_.twoPlayer) {
        check(afterPump_, Step::ComputerMove);
        if (board_.selected != -1) {
            fault("a square stays selected after the computer's reply");
        }
    } else if (!pumpChangedGame_) {
        check(afterPump_, Step::Refused);
        if (!board_.gameOver() && board_.side1ToMove() == side1) {
            fault("the turn did not pass to the other person");
        }
    } else {
        // The follow-up belonged to a position that a command replaced.
        check(afterPump_, Step::Refused);
    }
    checkController();
}

// A move that the side to move may make, found by trying the pairs of squares
// from a point the script chooses, then entered as two clicks.
void Run::clickLegalMove() {
    if (board_.gameOver()) {
        return;
    }
    const int start = script_.next() * 4 + script_.next() % 4;
    Checkers& engine = *board_.game;
    const EngineState before = invariants::capture(engine);
    const int pairs = Checkers::kSquares * Checkers::kSquares;
    for (int k = 0; k < pairs; ++k) {
        const int from = (start + k) % pairs / Checkers::kSquares;
        const int to = (start + k) % Checkers::kSquares;
        const bool moved = board_.side1ToMove() ? engine.go1(from, to) : engine.go2_human(from, to);
        if (moved) {
            move_sets::restore(engine, before);
            click(from);
            click(to);
            return;
        }
        check(before, Step::Refused);
    }
}

// Commands that the menu or the settings dialog can run while the toolkit
// processes waiting events.
void Run::pumpEvents() {
    const std::uint8_t count = script_.next() % 4;
    log_ += " pump[";
    for (int k = 1; k < count; ++k) {
        command(script_.next());
    }
    log_ += " ]";
}

void Run::newGame(bool twoPlayers) {
    log_ += twoPlayers ? " new2" : " new";
    const int imagesBefore = board_.imagesChosen;
    board_.new_game(twoPlayers);
    started_ = true;
    expectedRules_ = board_.rules;
    expectedDepth_ = board_.skill;
    if (board_.imagesChosen != imagesBefore + 1) {
        fault("a new game did not choose its piece images once");
    }
    if (!twoPlayers && !board_.humanFirst) {
        // The computer has opened: one move of side 2 from the initial position.
        check(initialState(board_.rules), Step::ComputerMove);
    } else {
        check(EngineState{}, Step::NewGame);
    }
    if (board_.gameOver() || board_.twoPlayer != twoPlayers ||
        board_.side1ToMove() != (twoPlayers ? board_.humanFirst : true)) {
        fault("a new game did not start in the state it should");
    }
}

// Browsing to any position and back to the end leaves the game as it was.
void Run::browse() {
    const int plies = script_.next() % (board_.record().cursor() + 2);
    log_ += " browse(" + std::to_string(plies) + ")";
    const board::Position before = testing_support::piecesOf(*board_.game);
    const int cursor = board_.record().cursor();
    const std::size_t recorded = board_.record().plies().size();
    board_.browse_to(plies);
    if (board_.shown_position() != board_.record().positionAfter(board_.shown_plies())) {
        fault("the browsed position is not the record's");
    }
    board_.browse_end();
    if (board_.browsing() || testing_support::piecesOf(*board_.game) != before ||
        board_.record().cursor() != cursor || board_.record().plies().size() != recorded) {
        fault("browsing changed the game");
    }
}

// Play on from the position reached: two people, or the computer on either side.
void Run::playOn() {
    const int mode = script_.next() % 3;
    log_ += " play_on(" + std::to_string(mode) + ")";
    board_.play_on(mode != 0, mode != 2);
    playedOn_ = true;
    if (testing_support::piecesOf(board_.record().position()) !=
        testing_support::piecesOf(*board_.game)) {
        fault("play on left the engine's position");
    }
}

// Undo or redo as the menu offers them: between two people only in a game
// gone on from a record, one ply. Against the computer they move the record
// by one move of side 1 with the replies after it; a Redo that ends with the
// computer to move gets its reply. The engine's board follows the record; the
// engine's own history stays as it is.
void Run::historyStep(bool back) {
    if (!(back ? board_.undo_offered() : board_.redo_offered())) {
        return;
    }
    log_ += back ? " undo" : " redo";
    const bool over = board_.gameOver();
    const bool side1 = board_.side1ToMove();
    const bool recordSide1 = board_.record().side1ToMove();
    const int selected = board_.selected;
    const EngineState before = invariants::capture(*board_.game);
    const int cursor = board_.record().cursor();
    const std::size_t recorded = board_.record().plies().size();
    if (back) {
        board_.undo();
    } else {
        board_.redo();
    }
    const EngineState after = invariants::capture(*board_.game);
    if (after.undoList != before.undoList || after.redoList != before.redoList) {
        fault("undo or redo changed the engine's own history");
    }
    if (board_.twoPlayer) {
        if (board_.record().cursor() != cursor + (back ? -1 : 1) ||
            board_.record().side1ToMove() == recordSide1 || board_.selected != selected) {
            fault("undo or redo between two people did not step one ply");
        }
        return;
    }
    if (!personMoveStep(cursor, board_.record().cursor(), back)) {
        fault("undo or redo did not move the record by one move of the person");
    }
    // A game in progress stays in progress with the person to move; a finished
    // one goes on after Undo when the position reached is not an end. The
    // computer's reply, when Redo brought one, drops the selection.
    const bool replied = board_.record().plies().size() > recorded;
    if ((!over && board_.side1ToMove() != side1) || board_.selected != (replied ? -1 : selected)) {
        fault("undo or redo changed the state of play");
    }
    if (testing_support::piecesOf(board_.record().position()) !=
        testing_support::piecesOf(*board_.game)) {
        fault("the game record left the engine's position");
    }
}

// Whether the plies between two cursors are one move of side 1 (the first of
// them) and the replies of side 2 that followed it.
bool Run::personMoveStep(int from, int to, bool back) const {
    const int first = back ? to : from;
    const int last = back ? from : to;
    const std::vector<Ply>& plies = board_.record().plies();
    if (first >= last || !plies[static_cast<std::size_t>(first)].side1) {
        return false;
    }
    for (int i = first + 1; i < last; ++i) {
        if (plies[static_cast<std::size_t>(i)].side1) {
            return false;
        }
    }
    // Redo replays every reply up to the next move of side 1.
    return back || last == static_cast<int>(plies.size()) ||
           plies[static_cast<std::size_t>(last)].side1;
}

// The hint is offered while a game is in progress and changes nothing: the
// engine, its history, the record and the state of play stay as they were.
void Run::hint() {
    log_ += " hint";
    const EngineState before = invariants::capture(*board_.game);
    const int cursor = board_.record().cursor();
    const bool over = board_.gameOver();
    const bool side1 = board_.side1ToMove();
    const int selected = board_.selected;
    // Refused too while the computer is to reply and while a move is browsed.
    const bool offered = !over && !board_.reply_due() && !board_.browsing();
    if (board_.hint() != offered) {
        fault(offered ? "no hint in a game in progress" : "a hint where none is offered");
    }
    const EngineState after = invariants::capture(*board_.game);
    if (after.board != before.board || after.undoList != before.undoList ||
        after.redoList != before.redoList || board_.record().cursor() != cursor ||
        board_.gameOver() != over || board_.side1ToMove() != side1 || board_.selected != selected) {
        fault("the hint changed the game");
    }
}

void Run::command(std::uint8_t op) {
    switch (op % 8) {
        case 0:
            newGame(false);
            break;
        case 1:
            newGame(true);
            break;
        case 2: {
            // Ok in the settings dialog: rules, one of the two lowest levels,
            // who moves first, then a new game against the computer.
            const std::uint8_t choice = script_.next();
            board_.rules = choice & 1 ? Checkers::ENGLISH : Checkers::RUSSIAN;
            board_.skill = Checkers::index2skill(choice >> 1 & 1);
            board_.humanFirst = (choice & 4) == 0;
            log_ += std::string(" settings(") + (choice & 1 ? "English" : "Russian") + "," +
                    std::to_string(board_.skill) + "," +
                    (board_.humanFirst ? "human" : "computer") + " first)";
            newGame(false);
            break;
        }
        case 3:
            historyStep(true);
            break;
        case 4:
            historyStep(false);
            break;
        case 5:
            browse();
            break;
        case 6:
            playOn();
            break;
        default:
            hint();
            break;
    }
    checkController();
}

void Run::step() {
    const std::uint8_t op = script_.next() % 8;
    switch (op) {
        case 0:
        case 1: {
            // A point on the widget or just outside it, in pixels.
            const int dx = script_.next() * 2 - 40;
            const int dy = script_.next() * 2 - 40;
            clickAt(dx, dy);
            break;
        }
        case 2:
        case 3:
            click(script_.next() % (Checkers::kSquares + 1) - 1);
            break;
        case 4:
        case 5:
            clickLegalMove();
            break;
        default:
            command(script_.next());
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    Run run(script);
    while (!script.done()) {
        run.step();
    }
    return 0;
}
