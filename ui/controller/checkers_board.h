// The state of play, free of any toolkit: the engine of the current game, its
// record (the one history of the game: its plies, whose turn, how and why it
// ended), the selected square and the settings that the next new game uses.
// The board widget derives from it and adds drawing and event handling.
#ifndef CHECKERS_UI_CHECKERS_BOARD_H
#define CHECKERS_UI_CHECKERS_BOARD_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controller/board_marks.h"
#include "controller/route_entry.h"
#include "core/checkers.h"
#include "record/game_record.h"
#include "record/legal_moves.h"
#include "record/pdn.h"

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
    // next. True when the game has ended (the new value of gameOver()); the
    // result is written into the record.
    bool check_win(bool side1Next);

    // True when no move may be made: before the first game and after its end.
    bool gameOver() const;
    // How the game ended (a Result); kNoResult while it goes on.
    int result() const;
    // True when side 1 is to move: always in a game against the computer, and
    // while a move is being followed up, the side that made it.
    bool side1ToMove() const;
    // Why the game ended in a draw by the rules (result kDraw), else empty.
    std::string drawReason() const { return gameRecord.resultReason(); }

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

    // Identifies the game and the position on the board, so that work begun
    // at one moment (a move's follow-up, a reply searched elsewhere) can tell
    // whether a command has replaced either meanwhile.
    struct Moment {
        unsigned long gameNumber;
        Position position;
        bool operator==(const Moment& other) const {
            return gameNumber == other.gameNumber && position == other.position;
        }
    };
    Moment now() const;

    // Whether the computer (side 2) is to reply now, in a game against it.
    bool reply_due() const;
    // Plays the computer's reply that was worked out for the moment `asked`
    // (now() when the reply was asked for, with reply_due() true): the move
    // is played and recorded, the selection dropped and the end of the game
    // checked, as after the reply searched at once. Refused, false and
    // nothing changed, when the game or its position is no longer that
    // moment, no reply is due, or the move is not a legal move of side 2.
    bool deliver_reply(const Moment& asked, const LegalMove& reply);

    // Called once after anything changes the game: a move (with the reply to
    // it), Undo, Redo, a new game, a pasted game.
    using ChangeListener = std::function<void()>;
    void on_game_changed(ChangeListener listener) { changed = std::move(listener); }

    // What the board shows besides the pieces and the selection.
    BoardMarks marks() const;
    // Asks the search for the best move of the side to move and keeps it to
    // be shown until the position changes or the board is clicked. False
    // when no game is in progress.
    bool hint();
    // Writes each dark square's name on the board.
    bool squareNames = false;

    // Undo and Redo of the menu, by the record: Undo takes back the last move
    // of side 1 and every ply after it (the person's move and the computer's
    // reply), Redo replays the next move of side 1 and the replies after it.
    // When the position reached is not over, the game goes on from it; when it
    // is an end, the game is over again.
    bool can_undo() const;
    bool can_redo() const;
    void undo();
    void redo();

    // The plies of the game so far; the notation follows the rules and colours.
    const GameRecord& record() const { return gameRecord; }

    // Reads one game in PDN, or a bare FEN, and replays it; when every move is
    // legal it becomes the current game, continued by two people from its last
    // position. Otherwise false with a message naming the move and nothing changes.
    bool load_game(const std::string& text, std::string& error);
    // The same; `note` tells what the person should know of a game loaded
    // (see read_pasted_game), empty when nothing.
    bool load_game(const std::string& text, std::string& error, std::string& note);
    // The same for one game of a collection.
    bool load_chosen_game(const PdnGame& game, std::string& error, std::string& note);
    // Whether a game has been started (a new one or a pasted one).
    bool game_started() const { return gamesStarted > 0; }

    // Never null.
    std::unique_ptr<Checkers> game;
    int selected;
    int rules;
    bool humanFirst;
    Checkers::GameSkill skill;
    bool twoPlayer;

  private:
    // Makes a game read the current one, continued by two people.
    bool take_loaded(const GameRecord& loaded, std::string& error);
    bool may_try_move(int square) const;
    // Continues or starts the entry of a move; true when the click is used.
    bool enter_route(int square, const EventPump& let_events_run);
    // Plays a move chosen among all, the legal moves of the side to move.
    void play(const LegalMove& move, const std::vector<LegalMove>& all,
              const EventPump& let_events_run);
    bool owns_piece_to_move(int square) const;
    // Runs the pump; true when the game and its position are still the same.
    bool position_survives(const EventPump& let_events_run);
    void after_side1_move(const EventPump& let_events_run);
    void after_side2_move(const EventPump& let_events_run);
    // Plays side 2's search move and records it.
    void computer_move();
    void notify_changed() const;
    // Plays a legal move of one side on the engine and records it; all holds
    // every legal move of that side in the position before it.
    void play_ply(const LegalMove& move, bool side1, const std::vector<LegalMove>& all);
    // Records a ply already on the board.
    void record_ply(const LegalMove& move, bool side1, const std::vector<LegalMove>& all);
    // Follows every ply that changes the board: declares a draw that the
    // rules call for.
    void after_ply();
    // Sets the state of play from the position that the record has reached.
    void resume_from_record();
    // Ends the game with a draw when the rules call for one; true then.
    bool declare_draw_if_due();

    GameRecord gameRecord;
    ChangeListener changed;
    // While a move's follow-up runs, the side that made it: the turn passes
    // once the follow-up has seen the game go on.
    std::optional<bool> moverSide;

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
