#include "controller/checkers_board.h"

#include "controller/board_geometry.h"
#include "controller/game_loading.h"
#include "controller/hint.h"
#include "controller/ply_record.h"
#include "record/notation.h"
#include "rules/rules.h"

namespace {

Checkers* make_engine(int rules) {
    return makeEngine(rules).release();
}

}  // namespace

CheckersBoard::CheckersBoard()
    : game(make_engine(Checkers::RUSSIAN)),
      gameOver(true),
      result(kNoResult),
      selected(-1),
      rules(Checkers::RUSSIAN),
      humanFirst(true),
      skill(Checkers::BEGINNER),
      twoPlayer(false),
      side1ToMove(true) {}

CheckersBoard::~CheckersBoard() {
    delete game;
}

void CheckersBoard::new_game(bool twoPlayers) {
    // The new engine is made before the old one goes, so that game is never
    // left dangling.
    Checkers* next = make_engine(rules);
    delete game;
    game = next;
    ++gamesStarted;
    game->setSkill(skill);
    set_checkers();

    gameOver = false;
    result = kNoResult;
    drawReason.clear();
    twoPlayer = twoPlayers;
    gameRecord.reset(layoutFor(rules, humanFirst), game->toString(false), humanFirst);
    if (twoPlayer) {
        side1ToMove = humanFirst;
    } else {
        if (!humanFirst) {
            const std::string before = game->toString(false);
            game->go2();
            after_ply(false, before);
        }
        side1ToMove = true;
    }
}

bool CheckersBoard::check_win(bool side1Next) {
    if (gameOver) {
        return true;
    }
    gameOver = true;
    const bool side1CanMove = game->checkMove1() || game->checkCapture1();
    const bool side2CanMove = game->checkMove2() || game->checkCapture2();

    if (side1Next && !side1CanMove && side2CanMove) {
        result = kComputerWon;
    } else if (!side1Next && side1CanMove && !side2CanMove) {
        result = kPersonWon;
    } else if (!side1CanMove && !side2CanMove) {
        result = kNobodyCanMove;
    } else {
        gameOver = false;
    }
    return gameOver;
}

int CheckersBoard::square_at(int dx, int dy) {
    // Division truncates toward zero, so points just left of or above the grid
    // would otherwise land in column or row 0.
    if (dx < 0 || dy < 0) {
        return -1;
    }
    const int c = dx / geometry::kSquarePixels;
    const int r = dy / geometry::kSquarePixels;
    if (c >= geometry::kGridSide || r >= geometry::kGridSide || (r + c) % 2 == 0) {
        return -1;
    }
    return 4 * r + c / 2;
}

void CheckersBoard::click(int square, const EventPump& let_events_run) {
    if (gameOver) {
        return;
    }
    hintSquares.clear();
    if (!(entryMoment == now())) {
        entry.clear();
    }
    if (may_try_move(square) && enter_route(square, let_events_run)) {
        return;
    }
    entry.clear();
    selected = square;
}

bool CheckersBoard::enter_route(int square, const EventPump& let_events_run) {
    switch (entry.click(selected, square, legalMoves(*game, side1ToMove))) {
        case RouteEntry::Outcome::Chosen:
            play(entry.chosen(), let_events_run);
            return true;
        case RouteEntry::Outcome::Waiting:
            entryMoment = now();
            return true;
        case RouteEntry::Outcome::NoMove:
            break;
    }
    return false;
}

void CheckersBoard::play(const LegalMove& move, const EventPump& let_events_run) {
    const bool side1 = side1ToMove;
    const std::string before = game->toString(false);
    playMove(*game, move, side1);
    after_ply(side1, before);
    if (side1) {
        after_side1_move(let_events_run);
    } else {
        after_side2_move(let_events_run);
    }
}

BoardMarks CheckersBoard::marks() const {
    BoardMarks marks;
    if (gameOver) {
        return marks;
    }
    const Moment moment = now();
    if (hintMoment == moment) {
        marks.hint = hintSquares;
    }
    if (twoPlayer) {
        const bool whiteToMove = side1ToMove == layoutFor(rules, humanFirst).side1IsWhite;
        add_note(marks, whiteToMove ? kWhiteToMoveText : kBlackToMoveText);
    }
    if (!Checkers::isSquareNumber(selected)) {
        return marks;
    }
    if (entry.waiting() && entryMoment == moment) {
        marks.targets = entry.next_squares();
        marks.route = entry.route();
        marks.routeEnd = entry.common_end();
        add_note(marks, kChooseRouteText);
        return marks;
    }
    mark_selection(legalMoves(*game, side1ToMove), selected, owns_piece_to_move(selected), marks);
    return marks;
}

bool CheckersBoard::hint() {
    LegalMove move;
    if (gameOver || !find_hint(*game, side1ToMove, skill, move)) {
        return false;
    }
    hintSquares = squares_of(move);
    hintMoment = now();
    return true;
}

bool CheckersBoard::may_try_move(int square) const {
    if (square < 0 || square >= Checkers::kSquares || selected < 0 ||
        selected >= Checkers::kSquares) {
        return false;
    }
    // A capture route may end on its own start square, so a click on the
    // selected piece itself asks the engine as well.
    return game->item(square) == Checkers::FREE ||
           (square == selected && owns_piece_to_move(square));
}

bool CheckersBoard::owns_piece_to_move(int square) const {
    const int code = game->item(square);
    return side1ToMove ? Checkers::isSide1(code) : Checkers::isSide2(code);
}

CheckersBoard::Moment CheckersBoard::now() const {
    return {gamesStarted, game->toString(false)};
}

// A command that ran inside the pump (a new game, undo) made a state of its
// own, which stands: the move's follow-up belongs to a position that is gone.
bool CheckersBoard::position_survives(const EventPump& let_events_run) {
    const Moment afterMove = now();
    if (let_events_run) {
        let_events_run();
    }
    return now() == afterMove;
}

void CheckersBoard::after_side1_move(const EventPump& let_events_run) {
    if (check_win(false) || !position_survives(let_events_run)) {
        return;
    }
    if (twoPlayer) {
        side1ToMove = false;
        return;
    }
    const std::string before = game->toString(false);
    game->go2();
    after_ply(false, before);
    selected = -1;
    check_win(true);
}

void CheckersBoard::after_side2_move(const EventPump& let_events_run) {
    if (check_win(true) || !position_survives(let_events_run)) {
        return;
    }
    side1ToMove = true;
}

void CheckersBoard::after_ply(bool side1, const std::string& before) {
    if (!record_ply(gameRecord, *game, side1, before)) {
        // The engine made a move that its list of legal moves lacks: the
        // record starts again from here rather than show a wrong game.
        gameRecord.reset(gameRecord.layout(), game->toString(false), !side1);
    }
    if (!gameOver) {
        declare_draw_if_due();
    }
}

bool CheckersBoard::declare_draw_if_due() {
    // A side that cannot move has lost; that outcome is check_win's to tell.
    const bool side1Next = gameRecord.side1ToMove();
    const bool nextCanMove = side1Next ? game->checkMove1() || game->checkCapture1()
                                       : game->checkMove2() || game->checkCapture2();
    if (!nextCanMove) {
        return false;
    }
    const DrawVerdict draw = gameRecord.draw();
    if (!draw.found()) {
        return false;
    }
    gameOver = true;
    result = kDraw;
    drawReason = draw.reason;
    return true;
}

void CheckersBoard::undo() {
    if (!game->can_undo()) {
        return;
    }
    game->undo();
    undo_person_move(gameRecord);
    resume_from_record();
}

void CheckersBoard::redo() {
    if (!game->can_redo()) {
        return;
    }
    game->redo();
    redo_person_move(gameRecord);
    resume_from_record();
}

void CheckersBoard::resume_from_record() {
    gameOver = false;
    result = kNoResult;
    drawReason.clear();
    side1ToMove = twoPlayer ? gameRecord.side1ToMove() : true;
    if (!check_win(gameRecord.side1ToMove())) {
        declare_draw_if_due();
    }
}

bool CheckersBoard::load_game(const std::string& text, std::string& error) {
    std::string note;
    return load_game(text, error, note);
}

bool CheckersBoard::load_game(const std::string& text, std::string& error, std::string& note) {
    GameRecord pasted;
    if (!read_pasted_game(text, rules, humanFirst, pasted, error, note)) {
        return false;
    }
    Checkers* next = make_engine(pasted.layout().rules);
    if (!replay_on(*next, pasted)) {
        delete next;
        error = "The game could not be replayed.";
        return false;
    }
    delete game;
    game = next;
    ++gamesStarted;
    rules = pasted.layout().rules;
    game->setSkill(skill);
    set_checkers();
    gameRecord = pasted;
    twoPlayer = true;
    selected = -1;
    resume_from_record();
    return true;
}
