#include "checkers_board.h"

#include "board_geometry.h"
#include "rules.h"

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
    twoPlayer = twoPlayers;
    if (twoPlayer) {
        side1ToMove = humanFirst;
    } else {
        if (!humanFirst) {
            game->go2();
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
    if (may_try_move(square)) {
        if (side1ToMove) {
            if (game->go1(selected, square)) {
                after_side1_move(let_events_run);
                return;
            }
        } else if (game->go2_human(selected, square)) {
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
    game->go2();
    selected = -1;
    check_win(true);
}

void CheckersBoard::after_side2_move(const EventPump& let_events_run) {
    if (check_win(true) || !position_survives(let_events_run)) {
        return;
    }
    side1ToMove = true;
}
