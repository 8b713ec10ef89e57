// The state of play, free of any toolkit: the engine of the current game,
// the selected square and the settings that the next new game uses. It owns
// the parts that each do one job: the game document (the record, the file it
// came from, its unsaved changes), the browse cursor, the computer player,
// the route entry and the hint. The board widget derives from it and adds
// drawing and event handling.
#ifndef CHECKERS_UI_CHECKERS_BOARD_H
#define CHECKERS_UI_CHECKERS_BOARD_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/game_analysis.h"
#include "controller/board_marks.h"
#include "controller/browse_cursor.h"
#include "controller/click_taker.h"
#include "controller/computer_player.h"
#include "controller/game_document.h"
#include "controller/game_moment.h"
#include "controller/hint.h"
#include "controller/live_analysis.h"
#include "controller/route_entry.h"
#include "core/checkers.h"
#include "games/game_loading.h"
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
    board::DrawKind drawReason() const { return document_.record().resultReason(); }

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

    // Where the game stands now (see GameMoment).
    using Moment = GameMoment;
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
    // it), Undo, Redo, a new game, a pasted game; and after a change of what
    // is shown of it (browsing) or of its file (opened, saved, forgotten).
    // The views that follow the game (the move list, the menus, the title)
    // are brought up to date from here.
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

    // While a taker is set, clicks and marks go to it first (Try again);
    // null for none. The taker outlives its setting.
    void set_click_taker(ClickTaker* taker) { clickTaker_ = taker; }
    bool takes_clicks() const { return clickTaker_ != nullptr; }
    // Writes an analysis of the game into its record (marks as NAGs, values
    // as comments); false, nothing changed, when the game is no longer the
    // one analysed (its number and revision then).
    bool annotate(const analysis::GameAnalysis& result, unsigned long gameNumber,
                  unsigned long revision);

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
    // Live analysis of the position shown (see live_analysis.h), which wins
    // over pondering: switched on, it ends the computer's pondering.
    LiveAnalysis& analysis() { return analysis_; }
    const LiveAnalysis& analysis() const { return analysis_; }
    void set_analysis(bool on);
    void set_analysis_lines(int lines);
    // Whether the computer is searching on the person's time, at Champion.
    bool pondering() const { return computer_.pondering(); }
    // Whether each dark square's name is written on the board.
    bool square_names() const { return squareNames_; }
    void set_square_names(bool shown) { squareNames_ = shown; }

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
    const GameRecord& record() const { return document_.record(); }
    // The game with its file and its unsaved changes.
    const GameDocument& document() const { return document_; }
    // The game just loaded is game `index` of `collection`, read from
    // `path` (as `stamp` found it), as the file holds it; or another game of
    // the same collection. `rulesTold`: the person has been told that the
    // file's games without GameType are read by the other rules.
    void take_file(std::string path, GameCollection collection, int index, const FileStamp& stamp,
                   bool rulesTold);
    void take_file_index(int index, bool rulesTold);
    // The game has been written to `path`, which now holds what `stamp` says.
    void saved_to(std::string path, const FileStamp& stamp);
    // The game belongs to no file any more.
    void forget_file();
    // The text to write to the game's file: `pdn` alone, or within the
    // collection it came from; false when it cannot stand in its place.
    bool file_text(const std::string& pdn, std::string& text) {
        return document_.file_text(pdn, text);
    }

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
    bool game_started() const { return document_.game_number() > 0; }

    // Browsing: the board shows the position after some of the plies played
    // while the game itself stays where it is; clicks are no moves meanwhile.
    bool browsing() const { return browse_.browsing(); }
    // The plies behind the position shown: the browsed ones, else all played.
    int shown_plies() const;
    const board::Position& shown_position() const;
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
    bool flipped() const { return flipped_; }
    void set_flipped(bool turned) { flipped_ = turned; }
    // The square drawn at the place of `square` on an unturned board.
    static int turned_square(int square, bool turned) {
        return square < 0 || !turned ? square : Checkers::kSquares - 1 - square;
    }
    // The square under a point, as square_at, on the board as drawn.
    int square_shown_at(int dx, int dy) const { return turned_square(square_at(dx, dy), flipped_); }

    // Never null.
    std::unique_ptr<Checkers> game;
    int selected;
    int rules;
    bool humanFirst;
    Checkers::GameSkill skill;
    bool twoPlayer;
    // The eight levels by one index: 0 to 5 the six of core/levels.h, then
    // the strong ones. An index that is none means the first level.
    int level_index() const;
    void set_level_index(int index);
    bool strong_level() const { return computer_.strong(); }
    // The computer player: its strong level, its thinking.
    const ComputerPlayer& computer() const { return computer_; }
    // The strong levels' thinking time of a move in ms; 0 for the level's own.
    void set_strong_budget_ms(int budgetMs) { computer_.set_budget_ms(budgetMs); }
    // While set, the computer's replies are the moves it gives for the game
    // as recorded (a problem's defence) rather than a search's; when it
    // gives none, none is played.
    using ReplySource = std::function<std::optional<LegalMove>(const GameRecord&)>;
    void set_reply_source(ReplySource source) { replySource_ = std::move(source); }
    // The threads the strong levels search on (from the next search on).
    void set_strong_threads(int threads) { computer_.set_threads(threads); }
    // The strong levels' replies from the opening book where it can (on at first).
    void set_opening_book(bool on) { computer_.set_book(on); }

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
    // Tells the listener; alone for a change of what is shown of the game or
    // of its file, the game itself the same revision.
    void notify_changed();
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
    // Plays the reply source's move, when it gives a legal one.
    void play_scripted_reply();

    // A change of the game (a new revision of the document), told to the listener.
    void game_changed();
    // Drops the route half entered and the hint.
    void clear_help();
    // The searches of the person's time follow the game: the analysis of
    // the position shown, and pondering, which ends with the game.
    void follow_background();
    // After the computer's reply at Champion: searches on, on the position
    // the person is expected to leave.
    void ponder_if_due();

    GameDocument document_;
    ChangeListener changed;
    // While a move's follow-up runs, the side that made it: the turn passes
    // once the follow-up has seen the game go on.
    std::optional<bool> moverSide;
    BrowseCursor browse_;
    ComputerPlayer computer_;
    LiveAnalysis analysis_;

    // A partial route entry and a hint hold only for the moment they were made in.
    RouteEntry entry;
    Moment entryMoment{};
    ShownHint hint_;

    bool squareNames_ = false;
    bool flipped_ = false;
    ReplySource replySource_;
    ClickTaker* clickTaker_ = nullptr;
};

#endif
