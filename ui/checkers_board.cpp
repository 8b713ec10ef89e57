#include "checkers_board.h"

#include "echeckers.h"
#include "game_loading.h"
#include "notation.h"
#include "ply_record.h"
#include "rcheckers.h"

namespace {

constexpr int kSquarePixels = 50;
constexpr int kGridSide = 8;

Checkers* make_engine(int rules) {
    // Value-initialised, so that whatever the engine's constructor leaves unset
    // starts at zero.
    if (rules == Checkers::RUSSIAN) {
        return new RCheckers();
    }
    return new ECheckers();
}

}  // namespace

CheckersBoard::CheckersBoard()
    : game(make_engine(Checkers::RUSSIAN)),
      gameOver(true),
      result(0),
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
    result = 0;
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
        result = 1;
    } else if (!side1Next && side1CanMove && !side2CanMove) {
        result = 2;
    } else if (!side1CanMove && !side2CanMove) {
        result = 3;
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
    const int c = dx / kSquarePixels;
    const int r = dy / kSquarePixels;
    if (c >= kGridSide || r >= kGridSide || (r + c) % 2 == 0) {
        return -1;
    }
    return 4 * r + c / 2;
}

void CheckersBoard::click(int square, const EventPump& let_events_run) {
    if (gameOver) {
        return;
    }
    if (may_try_move(square)) {
        const std::string before = game->toString(false);
        if (side1ToMove) {
            if (game->go1(selected, square)) {
                after_ply(true, before);
                after_side1_move(let_events_run);
                return;
            }
        } else if (game->go2_human(selected, square)) {
            after_ply(false, before);
            after_side2_move(let_events_run);
            return;
        }
    }
    selected = square;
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
    result = kDrawByRules;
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
    result = 0;
    drawReason.clear();
    side1ToMove = twoPlayer ? gameRecord.side1ToMove() : true;
    if (!check_win(gameRecord.side1ToMove())) {
        declare_draw_if_due();
    }
}

bool CheckersBoard::load_game(const std::string& text, std::string& error) {
    GameRecord pasted;
    if (!read_pasted_game(text, rules, humanFirst, pasted, error)) {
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
