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
#include "games/game_loading.h"
#include "record/game_record.h"
#include "record/legal_moves.h"
#include "record/pdn.h"

class ReplyThinker;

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

    // Identifies the game and where it stands (the plies played, whose turn
    // it is and the position on the board), so that work begun at one moment
    // (a move's follow-up, a reply searched elsewhere) can tell whether a
    // command has replaced or moved either meanwhile. The board alone does not
    // tell: Undo may reach the same board at another ply, the other side to move.
    struct Moment {
        unsigned long gameNumber;
        int plies;
        bool side1ToMove;
        Position position;
        bool operator==(const Moment& other) const {
            return gameNumber == other.gameNumber && plies == other.plies &&
                   side1ToMove == other.side1ToMove && position == other.position;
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
    // when no game is in progress or the computer is to reply. At the strong
    // levels the strong search looks for it, for kHintBudgetMs.
    bool hint();
    static constexpr int kHintBudgetMs = 500;

    // The computer's reply at the strong levels is searched on a worker
    // thread: the game's commands stop that search before they act, and a
    // click on the board is refused until the reply has been delivered.
    // Whether that search runs (or has finished and waits to be taken).
    bool thinking() const;
    // How deep it has looked: the last depth completed, 0 before the first.
    int thinking_depth() const;
    // Stops it: the worker has ended and its reply is dropped.
    void stop_thinking();
    // Starts it when the computer is to reply at a strong level and it does
    // not run yet (after a command that stopped it and changed nothing).
    void think_if_due();
    // Plays the worker's reply once it has finished, through deliver_reply;
    // true when it was played. A reply for a game or position gone is
    // dropped, and the search starts again when a reply is due where the
    // game now stands.
    bool take_reply();
    // The worker has finished and its reply waits for take_reply.
    bool reply_ready() const;
    // Writes each dark square's name on the board.
    bool squareNames = false;

    // Undo and Redo of the menu, by the record: Undo takes back the last move
    // of side 1 and every ply after it (the person's move and the computer's
    // reply), Redo replays the next move of side 1 and the replies after it;
    // between two people each steps one ply. When the position reached is not
    // over, the game goes on from it, the computer replying when it is to
    // move there; when it is an end, the game is over again.
    bool can_undo() const;
    bool can_redo() const;
    void undo();
    void redo();
    // Whether the menu offers them: against the computer whenever the record
    // allows; between two people only in a game that went on from a record
    // (opened, pasted, set up, or played on from a position shown), not in
    // one begun with New 2 player.
    bool undo_offered() const;
    bool redo_offered() const;

    // The plies of the game so far; the notation follows the rules and colours.
    const GameRecord& record() const { return gameRecord; }

    // Reads one game in PDN, or a bare FEN, and replays it; when every move is
    // legal it becomes the current game, continued by two people from its last
    // position. Otherwise false with the refusal naming the move and nothing changes.
    bool load_game(const std::string& text, ReadingError& error);
    // The same; `note` tells what the person should know of a game loaded
    // (see read_pasted_game).
    bool load_game(const std::string& text, ReadingError& error, LoadNote& note);
    // The same for one game of a collection.
    bool load_chosen_game(const PdnGame& game, ReadingError& error, LoadNote& note);
    // Whether a game has been started (a new one or a pasted one).
    bool game_started() const { return gamesStarted > 0; }

    // Browsing: the board shows the position after some of the plies played
    // while the game itself stays where it is; clicks are no moves meanwhile.
    bool browsing() const { return browsed.has_value(); }
    // The plies behind the position shown: the browsed ones, else all played.
    int shown_plies() const;
    const Position& shown_position() const;
    // The ply that led to the position shown, or nullptr at the start.
    const Ply* shown_last_ply() const;
    // Shows the position after `plies` plies (clamped to those played); the
    // current position ends browsing.
    void browse_to(int plies);
    void browse_by(int step) { browse_to(shown_plies() + step); }
    void browse_end() { browse_to(record().cursor()); }
    // The plies of the record after the position shown, which Play from here drops.
    int plies_after_shown() const;
    // Makes the position shown the current one and drops the plies after it;
    // the game goes on from there as it went, the computer replying when due.
    // False before the first game.
    bool play_from_here();
    // Goes on from the position shown, as Play from here, between two
    // people, or against the computer with the person playing the side to
    // move (personToMove) or the other. The record keeps the real colours.
    bool play_on(bool againstComputer, bool personToMove = true);

    // Whether the board is drawn turned, side 1 at the top. Clicks and marks
    // turn with it; the game is the same.
    bool flipped = false;
    // The square drawn at the place of `square` on an unturned board.
    static int turned_square(int square, bool turned) {
        return square < 0 || !turned ? square : Checkers::kSquares - 1 - square;
    }
    // The square under a point, as square_at, on the board as drawn.
    int square_shown_at(int dx, int dy) const { return turned_square(square_at(dx, dy), flipped); }

    // Never null.
    std::unique_ptr<Checkers> game;
    int selected;
    int rules;
    bool humanFirst;
    Checkers::GameSkill skill;
    bool twoPlayer;
    // The strong level, an index of strong::kStrongLevels, or -1 for the
    // level `skill` names.
    int strongLevel = -1;
    // The strong levels' thinking time of a move in ms; 0 for the level's own.
    int strongBudgetMs = 0;
    // The eight levels by one index: 0 to 5 the six of core/levels.h, then
    // the strong ones. An index that is none means the first level.
    int level_index() const;
    void set_level_index(int index);
    bool strong_level() const;

  private:
    // Makes a game read the current one, continued by two people.
    bool take_loaded(const GameRecord& loaded, std::unique_ptr<Checkers> replayed,
                     ReadingError& error);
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
    // Takes a record as the current game's (the same rules), continued by
    // two people or against the computer.
    void continue_record(const GameRecord& next, bool twoPeople);
    // The computer's reply when it is to move in a game against it: played at
    // once at the levels of core/levels.h, searched on the worker at the
    // strong ones.
    void reply_if_due();
    // Ends the game with a draw when the rules call for one; true then.
    bool declare_draw_if_due();

    GameRecord gameRecord;
    ChangeListener changed;
    // While a move's follow-up runs, the side that made it: the turn passes
    // once the follow-up has seen the game go on.
    std::optional<bool> moverSide;
    // The plies shown while browsing.
    std::optional<int> browsed;

    // Counts the games started, so that a new game on a reused address or on
    // the same position is still told apart.
    unsigned long gamesStarted = 0;
    // Whether the game went on from a record (see undo_offered).
    bool fromRecord = false;

    // A partial route entry and a hint hold only for the moment they were made in.
    int strong_budget_ms() const;
    bool strong_hint(LegalMove& move);
    ReplyThinker& reply_thinker();

    // Made at the first search of a strong level; the moment its search is for.
    std::unique_ptr<ReplyThinker> thinker;
    Moment thinkingFor{};

    RouteEntry entry;
    Moment entryMoment{};
    std::vector<int> hintSquares;
    Moment hintMoment{};
};

#endif
