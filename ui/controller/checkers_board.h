// The state of play, free of any toolkit: the engine of the current game,
// whose turn it is, how the game ended, the selected square and the settings
// that the next new game uses. The board widget derives from it and adds
// drawing and event handling.
#ifndef CHECKERS_UI_CHECKERS_BOARD_H
#define CHECKERS_UI_CHECKERS_BOARD_H

#include <functional>
#include <string>
#include <vector>

#include "controller/board_marks.h"
#include "controller/route_entry.h"
#include "core/checkers.h"
#include "record/game_record.h"
#include "record/legal_moves.h"

class CheckersBoard {
  public:
    // How a game ended, as result holds it: the side to move has no move
    // (side 1, the person, lost; side 2 lost; neither side can move), or a
    // draw by the rules.
    enum Result { kNoResult = 0, kComputerWon = 1, kPersonWon = 2, kNobodyCanMove = 3, kDraw = 4 };

    CheckersBoard();
    CheckersBoard(const CheckersBoard&) = delete;
    CheckersBoard& operator=(const CheckersBoard&) = delete;

    // Picks the piece images that suit the rules of a new engine.
    virtual void set_checkers() = 0;
    virtual ~CheckersBoard();

    // Starts a new game with the current rules, skill and humanFirst; true for
    // a game of two people.
    void new_game(bool twoPlayers);
    // Whether the game is over after a move; side1Next tells that side 1 moves
    // next. True when the game has ended (the new value of gameOver).
    bool check_win(bool side1Next);

    // The square number under a point given relative to the board's top-left
    // corner, or -1 off the dark squares of the grid.
    static int square_at(int dx, int dy);

    // What the toolkit runs between the person's move and the computer's reply,
    // so that the move is painted first. Waiting commands may run inside it and
    // start a new game or change the position.
    using EventPump = std::function<void()>;

    // A click on a square (-1 for none) while a game is in progress: selects the
    // square, or plays the move from the selected square to it, followed in a
    // game against the computer by the computer's reply. Where several routes
    // lead there, it waits for clicks on the landing squares that tell them
    // apart.
    void click(int square, const EventPump& let_events_run);

    // What the board shows besides the pieces and the selection.
    BoardMarks marks() const;
    // Asks the search for the best move of the side to move and keeps it to
    // be shown until the position changes or the board is clicked. False
    // when no game is in progress.
    bool hint();
    // Writes each dark square's name on the board.
    bool squareNames = false;

    // Undo and Redo of the menu: the engine's history and the record together.
    // When the position reached is not over, the game goes on from it; when it
    // is an end, the game is over again.
    void undo();
    void redo();

    // Why the game ended in a draw by the rules (result kDraw).
    // The plies of the game so far; the notation follows the rules and colours.
    const GameRecord& record() const { return gameRecord; }
    std::string drawReason;

    // Reads one game in PDN, or a bare FEN, and replays it; when every move is
    // legal it becomes the current game, continued by two people from its last
    // position. Otherwise false with a message naming the move and nothing changes.
    bool load_game(const std::string& text, std::string& error);
    // The same; `note` tells what the person should know of a game loaded
    // (see read_pasted_game), empty when nothing.
    bool load_game(const std::string& text, std::string& error, std::string& note);
    // Whether a game has been started (a new one or a pasted one).
    bool game_started() const { return !gameOver || result != kNoResult; }

    Checkers* game;
    bool gameOver;
    int result;  // a Result
    int selected;
    int rules;
    bool humanFirst;
    Checkers::GameSkill skill;
    bool twoPlayer;
    bool side1ToMove;

  private:
    // Identifies the game and the position on the board, so that a move's
    // follow-up can tell whether a command has replaced either meanwhile.
    struct Moment {
        unsigned long gameNumber;
        std::string position;
        bool operator==(const Moment& other) const {
            return gameNumber == other.gameNumber && position == other.position;
        }
    };
    Moment now() const;

    bool may_try_move(int square) const;
    // Continues or starts the entry of a move; true when the click is used.
    bool enter_route(int square, const EventPump& let_events_run);
    void play(const LegalMove& move, const EventPump& let_events_run);
    bool owns_piece_to_move(int square) const;
    // Runs the pump; true when the game and its position are still the same.
    bool position_survives(const EventPump& let_events_run);
    void after_side1_move(const EventPump& let_events_run);
    void after_side2_move(const EventPump& let_events_run);
    // Follows every ply that changes the board: records it and declares a draw
    // that the rules call for. before is the position before the ply.
    void after_ply(bool side1, const std::string& before);
    // Sets the state of play from the position that the record has reached.
    void resume_from_record();
    // Ends the game with a draw when the rules call for one; true then.
    bool declare_draw_if_due();

    GameRecord gameRecord;

    // Counts the games started, so that a new game on a reused address or on
    // the same position is still told apart.
    unsigned long gamesStarted = 0;

    // A partial route entry and a hint hold only for the moment they were made in.
    RouteEntry entry;
    Moment entryMoment{};
    std::vector<int> hintSquares;
    Moment hintMoment{};
};

#endif
