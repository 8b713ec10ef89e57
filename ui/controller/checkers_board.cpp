/*
 * Runs the game on the board: clicks become a legal move, the engine `game` and the document's
 * record both take it, and then the outcome is checked or the computer replies. Against the
 * computer the person is side 1 and the computer side 2. A reply comes from the scripted source if
 * there is one, from the strong search on a worker, collected by take_reply, or from the engine's
 * own search on the spot. Since the game may change while a reply is awaited, now() stamps the
 * position a reply was asked for and is compared again before the reply is played.
 */
#include "controller/checkers_board.h"

#include <algorithm>

#include "analysis/game_annotation.h"
#include "controller/browse_text.h"
#include "controller/hint.h"
#include "controller/turned_record.h"
#include "controller/window_geometry.h"
#include "core/board_adapter.h"
#include "core/square_geometry.h"
#include "i18n/translate.h"
#include "record/board_move.h"
#include "record/notation.h"
#include "rules/rules.h"

namespace {

// Covers the outcomes check_win can find. A draw is not among them: declare_draw_if_due sets it on
// the record itself, together with its kind.
GameResult record_result(int result) {
    switch (result) {
        case CheckersBoard::kComputerWon:
            return GameResult::Side2Won;
        case CheckersBoard::kPersonWon:
            return GameResult::Side1Won;
        case CheckersBoard::kNobodyCanMove:
            return GameResult::NobodyCanMove;
        default:
            return GameResult::None;
    }
}

}  // namespace

CheckersBoard::CheckersBoard()
    : game(makeEngine(board::Rules::Russian)),
      selected(-1),
      rules(Checkers::RUSSIAN),
      humanFirst(true),
      skill(Checkers::BEGINNER),
      twoPlayer(false) {}

CheckersBoard::~CheckersBoard() = default;

void CheckersBoard::new_game(bool twoPlayers) {
    // Background work ends before the engine and the record are replaced.
    stop_thinking();
    browse_.end();
    game = makeEngine(board::rulesOf(rules));
    document_.begin(false);
    moverSide.reset();
    game->setSkill(skill);
    set_checkers();

    twoPlayer = twoPlayers;
    // humanFirst decides both the layout and the side to move in the first position: when it is
    // false, side 2 begins.
    document_.record().reset(layoutFor(board::rulesOf(rules), humanFirst),
                             board::fromEngine(*game, humanFirst ? board::kSide1 : board::kSide2),
                             humanFirst);
    // The engine's own search makes the first move here; at a strong level think_if_due below
    // starts the worker for it instead.
    if (!twoPlayer && !humanFirst && !strong_level()) {
        computer_move();
    }
    think_if_due();
    game_changed();
}

// A game that has not started counts as over, so clicks, hints and replies are refused until it
// has.
bool CheckersBoard::gameOver() const {
    return !game_started() || document_.record().result() != GameResult::None;
}

int CheckersBoard::result() const {
    switch (document_.record().result()) {
        case GameResult::Side2Won:
            return kComputerWon;
        case GameResult::Side1Won:
            return kPersonWon;
        case GameResult::NobodyCanMove:
            return kNobodyCanMove;
        case GameResult::Draw:
            return kDraw;
        case GameResult::None:
            break;
    }
    return kNoResult;
}

// The side whose pieces a click may move, which is not always the side whose turn it is: against
// the computer it stays side 1 even while a reply is due. Code that needs the turn itself reads
// the record.
bool CheckersBoard::side1ToMove() const {
    if (moverSide) {
        return *moverSide;
    }
    return !twoPlayer || document_.record().side1ToMove();
}

// A side without a move loses only on its own turn: with side 1 stuck but side 2 to move the game
// goes on, while with both stuck nobody can move, whoever is next. Also returns true when the game
// was over already, and then leaves the earlier result alone.
bool CheckersBoard::check_win(bool side1Next) {
    if (gameOver()) {
        return true;
    }
    const bool side1CanMove = game->checkMove1() || game->checkCapture1();
    const bool side2CanMove = game->checkMove2() || game->checkCapture2();

    int outcome = kNoResult;
    if (side1Next && !side1CanMove && side2CanMove) {
        outcome = kComputerWon;
    } else if (!side1Next && side1CanMove && !side2CanMove) {
        outcome = kPersonWon;
    } else if (!side1CanMove && !side2CanMove) {
        outcome = kNobodyCanMove;
    }
    if (outcome != kNoResult) {
        document_.record().setResult(record_result(outcome));
    }
    return outcome != kNoResult;
}

int CheckersBoard::square_at(int dx, int dy) {
    // Division truncates toward zero, so points just left of or above the grid
    // would otherwise land in column or row 0.
    if (dx < 0 || dy < 0) {
        return -1;
    }
    return draughts::squareAt(dy / geometry::kSquarePixels, dx / geometry::kSquarePixels);
}

void CheckersBoard::click(int square, const EventPump& let_events_run) {
    // The taker is asked before the game's own tests, so it gets clicks while browsing and after
    // the end as well.
    if (clickTaker_ != nullptr && clickTaker_->take_click(square, shown_plies(), selected)) {
        return;
    }
    if (gameOver() || reply_due() || browsing()) {
        return;
    }
    hint_.clear();
    // A route half entered belongs to the position it was begun in; once the game has moved on,
    // its earlier clicks are dropped.
    if (!(entryMoment == now())) {
        entry.clear();
    }
    if (may_try_move(square) && enter_route(square, let_events_run)) {
        return;
    }
    entry.clear();
    selected = square;
}

// True when the click was used, either to play a move or as a step of a route that needs more
// clicks. On false, click() makes the square the new selection.
bool CheckersBoard::enter_route(int square, const EventPump& let_events_run) {
    const std::vector<LegalMove> moves = legalMoves(*game, side1ToMove());
    switch (entry.click(selected, square, moves)) {
        case RouteEntry::Outcome::Chosen:
            play(entry.chosen(), moves, let_events_run);
            return true;
        case RouteEntry::Outcome::Waiting:
            // Remembered so that click() and marks() can tell whether the waiting route still fits
            // the board.
            entryMoment = now();
            return true;
        case RouteEntry::Outcome::NoMove:
            break;
    }
    return false;
}

void CheckersBoard::play(const LegalMove& move, const std::vector<LegalMove>& all,
                         const EventPump& let_events_run) {
    // Read before the ply is recorded, because recording it passes the turn.
    const bool side1 = side1ToMove();
    play_ply(move, side1, all);
    // Holds side1ToMove() on the side that has just moved while the follow-up lets events run; in
    // a two-player game it would otherwise answer with the opponent already.
    moverSide = side1;
    if (side1) {
        after_side1_move(let_events_run);
    } else {
        after_side2_move(let_events_run);
    }
    moverSide.reset();
    game_changed();
}

// The engine must move first: recording the ply leads to the draw test, which asks the engine
// whether the next side can move.
void CheckersBoard::play_ply(const LegalMove& move, bool side1, const std::vector<LegalMove>& all) {
    playMove(*game, move, side1);
    record_ply(move, side1, all);
}

// For a move the engine has already made: play_ply makes it just before, and in computer_move the
// engine has played its own reply.
void CheckersBoard::record_ply(const LegalMove& move, bool side1,
                               const std::vector<LegalMove>& all) {
    document_.record().add(move, side1, all);
    after_ply();
}

// The first state that applies settles the marks: what the click taker shows, then the browsing
// note, then nothing for a finished game. Only after these come the hint, the side to move and the
// selection.
BoardMarks CheckersBoard::marks() const {
    BoardMarks marks;
    if (clickTaker_ != nullptr && clickTaker_->take_marks(shown_plies(), selected, marks)) {
        return marks;
    }
    if (browsing()) {
        add_note(marks, browse_note(shown_plies(), document_.record().cursor()));
        return marks;
    }
    if (gameOver()) {
        return marks;
    }
    const Moment moment = now();
    marks.hint = hint_.squares_at(moment);
    if (twoPlayer) {
        const bool whiteToMove = side1ToMove() == document_.record().layout().side1IsWhite;
        add_note(marks, gettext(whiteToMove ? kWhiteToMoveText : kBlackToMoveText));
    }
    // While the computer is to reply no move can be entered: a selection
    // kept from before shows nothing.
    if (!Checkers::isSquareNumber(selected) || reply_due()) {
        return marks;
    }
    if (entry.waiting() && entryMoment == moment) {
        marks.targets = entry.next_squares();
        marks.route = entry.route();
        marks.routeEnd = entry.common_end();
        add_note(marks, gettext(kChooseRouteText));
        return marks;
    }
    // Generated on a copy: looking at the board leaves the game's engine alone.
    const std::unique_ptr<Checkers> scratch = copyEngine(*game);
    mark_selection(legalMoves(*scratch, side1ToMove()), selected, owns_piece_to_move(selected),
                   marks);
    return marks;
}

bool CheckersBoard::hint() {
    // The state is tested before the computer is asked, so no search runs when the person has no
    // move to make. The hint is stored with now(), and marks() asks for its squares by the moment
    // it is drawn at.
    LegalMove move;
    if (gameOver() || reply_due() || browsing() ||
        !computer_.hint(*game, document_.record(), side1ToMove(), skill, kHintBudgetMs, move)) {
        return false;
    }
    hint_.show(move, now());
    return true;
}

bool CheckersBoard::may_try_move(int square) const {
    // The range test has to come first: square_at gives -1 for points off the grid, and `selected`
    // is -1 when nothing is chosen.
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
    return side1ToMove() ? Checkers::isSide1(code) : Checkers::isSide2(code);
}

CheckersBoard::Moment CheckersBoard::now() const {
    // Taken from the record, since side1ToMove() would hide the computer's turn. The position is
    // part of the moment because undoing a move and playing another brings back the same game
    // number, cursor and side.
    const bool side1 = document_.record().side1ToMove();
    return {document_.game_number(), document_.record().cursor(), side1,
            board::fromEngine(*game, side1 ? board::kSide1 : board::kSide2)};
}

// A command that ran inside the pump (a new game, undo) made a state of its
// own, which stands: the move's follow-up belongs to a position that is gone.
bool CheckersBoard::position_survives(const EventPump& let_events_run) {
    // Runs the pump, if there is one, and tells whether the board still stands where it did.
    // Without a pump the answer is true.
    const Moment afterMove = now();
    if (let_events_run) {
        let_events_run();
    }
    return now() == afterMove;
}

void CheckersBoard::after_side1_move(const EventPump& let_events_run) {
    // Side 2 is next, so a side 2 without a move ends the game here, before a reply is looked for.
    if (check_win(false)) {
        return;
    }
    if (replySource_ && !twoPlayer) {
        if (position_survives(let_events_run)) {
            play_scripted_reply();
        }
        return;
    }
    if (strong_level() && !twoPlayer) {
        // Searched on the worker; take_reply plays it.
        selected = -1;
        think_if_due();
        return;
    }
    // position_survives stands first in the test so that the pump runs in a two-player game too,
    // where no reply follows.
    if (!position_survives(let_events_run) || twoPlayer) {
        return;
    }
    // The reply is searched at once, on the game's own engine.
    computer_move();
    selected = -1;
    check_win(true);
}

void CheckersBoard::after_side2_move(const EventPump& let_events_run) {
    if (check_win(true)) {
        return;
    }
    // Called only to let events run; nothing comes after it that depends on the answer.
    position_survives(let_events_run);
}

void CheckersBoard::play_scripted_reply() {
    selected = -1;
    const std::optional<LegalMove> reply = replySource_(document_.record());
    // Whether a reply is due is asked again, after the source has run. A missing reply, or one not
    // among the legal moves, plays nothing and leaves side 2 to move.
    if (!reply || !reply_due()) {
        return;
    }
    const std::vector<LegalMove> moves = legalMoves(*game, false);
    // The reply is matched by its start, path and captures, and the move played is the one from
    // the game's own list.
    const auto legal = std::find_if(moves.begin(), moves.end(), [&reply](const LegalMove& move) {
        return move.from == reply->from && move.path == reply->path &&
               move.captured == reply->captured;
    });
    if (legal != moves.end()) {
        play_ply(*legal, false, moves);
        check_win(true);
    }
}

void CheckersBoard::computer_move() {
    // Listed before the engine replies, as the record needs the moves of the position the reply
    // was made from.
    const std::vector<LegalMove> moves = legalMoves(*game, false);
    if (const std::optional<LegalMove> reply = ComputerPlayer::reply_now(*game, moves)) {
        record_ply(*reply, false, moves);
        return;
    }
    // The engine made a move that its list of legal moves lacks: the record
    // starts again from here rather than show a wrong game.
    document_.record().reset(document_.record().layout(), board::fromEngine(*game, board::kSide1),
                             true);
    after_ply();
}

// Asks the record whose turn it is, because side1ToMove() is true throughout a game against the
// computer.
bool CheckersBoard::reply_due() const {
    return !twoPlayer && !gameOver() && !document_.record().side1ToMove();
}

// Plays the reply only if the board is still at the moment it was asked for and the same route is
// among the legal moves there. On false nothing has been changed, and take_reply decides what to
// do instead.
bool CheckersBoard::deliver_reply(const Moment& asked, const LegalMove& reply) {
    if (!(asked == now()) || !reply_due()) {
        return false;
    }
    const std::vector<LegalMove> moves = legalMoves(*game, false);
    const auto same_route = [&reply](const LegalMove& move) {
        return move.from == reply.from && move.path == reply.path &&
               move.captured == reply.captured;
    };
    const auto legal = std::find_if(moves.begin(), moves.end(), same_route);
    if (legal == moves.end()) {
        return false;
    }
    play_ply(*legal, false, moves);
    selected = -1;
    check_win(true);
    game_changed();
    return true;
}

bool CheckersBoard::annotate(const analysis::GameAnalysis& result, unsigned long gameNumber,
                             unsigned long revision) {
    // Both numbers have to match, as the analysis belongs to the plies the record held when it was
    // made.
    if (gameNumber != document_.game_number() || revision != document_.revision()) {
        return false;
    }
    GameRecord& record = document_.record();
    // Worked on as a copy and set back once the record has been annotated.
    GameHeader header = record.header();
    analysis::annotate(header, result, record);
    record.setHeader(header);
    game_changed();
    return true;
}

// For changes to the game itself. Browsing, saving and taking or forgetting a file call
// notify_changed alone, which passes over document_.changed().
void CheckersBoard::game_changed() {
    document_.changed();
    notify_changed();
}

void CheckersBoard::notify_changed() {
    // Pondering and analysis are brought into step before the listener is called.
    follow_background();
    if (changed) {
        changed();
    }
}

void CheckersBoard::take_file(std::string path, GameCollection collection, int index,
                              const FileStamp& stamp, bool rulesTold) {
    document_.take_file(std::move(path), std::move(collection), index, stamp);
    document_.set_rules_guess_told(rulesTold);
    notify_changed();
}

void CheckersBoard::take_file_index(int index, bool rulesTold) {
    document_.take_index(index);
    document_.set_rules_guess_told(rulesTold);
    notify_changed();
}

void CheckersBoard::saved_to(std::string path, const FileStamp& stamp) {
    document_.saved_to(std::move(path), stamp);
    notify_changed();
}

void CheckersBoard::forget_file() {
    document_.forget_file();
    notify_changed();
}

void CheckersBoard::clear_help() {
    entry.clear();
    hint_.clear();
}

void CheckersBoard::after_ply() {
    // A result already set stands; no draw is declared over it.
    if (!gameOver()) {
        declare_draw_if_due();
    }
}

bool CheckersBoard::declare_draw_if_due() {
    // A side that cannot move has lost; that outcome is check_win's to tell.
    const bool side1Next = document_.record().side1ToMove();
    // Asked of the engine, which must therefore already hold the position the record has reached.
    const bool nextCanMove = side1Next ? game->checkMove1() || game->checkCapture1()
                                       : game->checkMove2() || game->checkCapture2();
    if (!nextCanMove) {
        return false;
    }
    const DrawVerdict draw = document_.record().draw();
    if (!draw.found()) {
        return false;
    }
    document_.record().setResult(GameResult::Draw, draw.kind);
    return true;
}

bool CheckersBoard::can_undo() const {
    return document_.can_undo(twoPlayer);
}

bool CheckersBoard::can_redo() const {
    return document_.record().canRedo();
}

// Narrower than can_undo(): between two people taking back is offered only for a game that came
// from a record. undo() itself does not test this.
bool CheckersBoard::undo_offered() const {
    return can_undo() && (!twoPlayer || document_.from_record());
}

bool CheckersBoard::redo_offered() const {
    return can_redo() && (!twoPlayer || document_.from_record());
}

void CheckersBoard::undo() {
    if (!can_undo()) {
        return;
    }
    stop_thinking();
    // Ends browsing, so that the board shows the position the undo arrives at.
    browse_.end();
    document_.undo(twoPlayer);
    resume_from_record();
    game_changed();
}

void CheckersBoard::redo() {
    if (!can_redo()) {
        return;
    }
    stop_thinking();
    browse_.end();
    document_.redo(twoPlayer);
    resume_from_record();
    // A reply dropped when its move was taken back before it came is due now.
    reply_if_due();
    game_changed();
}

// Brings the engine to the record's position and works out the outcome afresh. Needed after each
// change of the record's cursor or of the record as a whole, since the engine does not follow by
// itself.
void CheckersBoard::resume_from_record() {
    moverSide.reset();
    board::toEngine(document_.record().position(), *game);
    // Cleared before check_win, which returns at once for a finished game: after a winning move is
    // taken back, the old result would otherwise remain.
    document_.record().setResult(GameResult::None);
    if (!check_win(document_.record().side1ToMove())) {
        declare_draw_if_due();
    }
}

bool CheckersBoard::load_game(const std::string& text, ReadingError& error) {
    LoadNote note;
    return load_game(text, error, note);
}

bool CheckersBoard::load_game(const std::string& text, ReadingError& error, LoadNote& note) {
    // The text is read into a record and an engine of its own, and take_loaded runs only if that
    // succeeded, so unreadable text leaves the game on the board as it was.
    GameRecord pasted;
    std::unique_ptr<Checkers> engine;
    return read_pasted_game(text, rules, humanFirst, pasted, error, note, &engine) &&
           take_loaded(pasted, std::move(engine), error);
}

bool CheckersBoard::load_chosen_game(const PdnGame& chosen, ReadingError& error, LoadNote& note) {
    GameRecord read;
    std::unique_ptr<Checkers> engine;
    return read_chosen_game(chosen, rules, humanFirst, read, error, note, &engine) &&
           take_loaded(read, std::move(engine), error);
}

bool CheckersBoard::take_loaded(const GameRecord& pasted, std::unique_ptr<Checkers> replayed,
                                ReadingError& error) {
    // The engine the game was replayed on holds it already; another one is
    // made to hold it only when none came with it.
    std::unique_ptr<Checkers> next = std::move(replayed);
    // The engine that came along is kept only if it stands at the record's position with the same
    // side to move; otherwise the game is replayed on a new one, and a failure there returns
    // before the board has been touched.
    if (next == nullptr ||
        board::fromEngine(*next, pasted.position().toMove) != pasted.position()) {
        next = makeEngine(pasted.layout().rules);
        if (!replay_on(*next, pasted)) {
            error = ReadingError();
            error.fault = ReadingFault::NotReplayed;
            return false;
        }
    }
    // The steps that can refuse the game are behind, so only now is the old one given up.
    stop_thinking();
    browse_.end();
    game = std::move(next);
    document_.begin(true);
    // The board takes over the game's rules, which new_game reads as well.
    rules = board::checkersRulesOf(pasted.layout().rules);
    game->setSkill(skill);
    set_checkers();
    document_.record() = pasted;
    // A loaded game has no computer opponent until play_on gives it one.
    twoPlayer = true;
    selected = -1;
    resume_from_record();
    game_changed();
    return true;
}

int CheckersBoard::level_index() const {
    return computer_.level_index(skill);
}

void CheckersBoard::set_level_index(int index) {
    skill = computer_.set_level_index(index);
}

bool CheckersBoard::thinking() const {
    return computer_.thinking();
}

bool CheckersBoard::reply_ready() const {
    return computer_.ready();
}

int CheckersBoard::thinking_depth() const {
    return computer_.depth();
}

// Ends both the reply search and the analysis. It comes before each replacement of the engine or
// the record and before undo and redo move the cursor.
void CheckersBoard::stop_thinking() {
    computer_.stop();
    analysis_.stop();
}

void CheckersBoard::think_if_due() {
    // May be called after any change: a search already under way for this same moment is left
    // running, and a scripted source keeps the strong search out altogether.
    if (!replySource_ && strong_level() && reply_due() && !computer_.thinking_at(now())) {
        // The analysis gives way to the reply; follow_background then tells it whether the
        // computer is thinking.
        analysis_.stop();
        computer_.think(document_.record(), legalMoves(*game, false), now());
    }
    follow_background();
}

void CheckersBoard::set_analysis(bool on) {
    analysis_.set_enabled(on);
    follow_background();
}

void CheckersBoard::set_analysis_lines(int lines) {
    analysis_.set_line_count(lines);
}

void CheckersBoard::follow_background() {
    // Pondering is for the person's turn in a game against the computer, and it gives way to the
    // analysis.
    if (analysis_.enabled() || gameOver() || twoPlayer) {
        computer_.stop_pondering();
    }
    // Follows the plies shown and not the record's cursor, so the analysis moves along with
    // browsing.
    analysis_.follow(document_.record(), shown_plies(), thinking());
}

void CheckersBoard::ponder_if_due() {
    // The same conditions that make follow_background stop pondering keep it from starting here;
    // besides them it must be the person's turn, with no scripted source.
    if (!analysis_.enabled() && !replySource_ && computer_.ponders() && !twoPlayer && !gameOver() &&
        !reply_due()) {
        computer_.ponder(document_.record());
    }
}

// Collects a finished strong search and returns true when a reply has been played. It ends in one
// of three ways: the move found is played, the result is dropped because the board has changed, or
// the engine's own search steps in.
bool CheckersBoard::take_reply() {
    if (!reply_ready()) {
        return false;
    }
    LegalMove reply;
    // Taken before the moments are compared, so that an outdated result is collected too.
    const bool found = computer_.take(reply);
    const Moment asked = computer_.asked_at();
    if (!(asked == now())) {
        // Dropped: the position on the board is asked about afresh.
        think_if_due();
        return false;
    }
    if (found && deliver_reply(asked, reply)) {
        // Comes after the delivery, when the record holds the reply and it is the person's turn.
        ponder_if_due();
        return true;
    }
    if (!reply_due()) {
        return false;
    }
    // The strong search gave no move of the record's list: rather than leave
    // the game waiting, the engine's own search replies.
    computer_move();
    selected = -1;
    check_win(true);
    game_changed();
    return true;
}

int CheckersBoard::shown_plies() const {
    return browse_.shown(document_.record().cursor());
}

const board::Position& CheckersBoard::shown_position() const {
    return document_.record().positionAfter(shown_plies());
}

const Ply* CheckersBoard::shown_last_ply() const {
    const int plies = shown_plies();
    // With 5 plies shown this is the entry at index 4; at the starting position there is none. The
    // pointer leads into the record's own list, so it must not be kept across a change of the
    // record.
    return plies > 0 ? &document_.record().plies()[static_cast<std::size_t>(plies - 1)] : nullptr;
}

void CheckersBoard::browse_to(int plies) {
    if (!game_started()) {
        return;
    }
    // The cursor is the upper limit: with 10 plies of which 4 are taken back, asking for 8 shows 6
    // and ends browsing. A waiting route and a hint belong to the game's current position, so they
    // go once an earlier one is shown.
    if (browse_.show(plies, document_.record().cursor())) {
        clear_help();
    }
    notify_changed();
}

// Counted from the whole list and not from the cursor: of 10 plies with 4 shown, 6 come after,
// including any that were taken back.
int CheckersBoard::plies_after_shown() const {
    return static_cast<int>(document_.record().plies().size()) - shown_plies();
}

// Keeps the kind of game as it is, and against the computer gives the person the side to move.
bool CheckersBoard::play_from_here() {
    return play_on(!twoPlayer, true);
}

bool CheckersBoard::play_on(bool againstComputer, bool personToMove) {
    if (!game_started()) {
        return false;
    }
    // Cut on a copy, so the document's record stays whole until continue_record puts the new one
    // in its place.
    GameRecord next = document_.record();
    next.truncate(shown_plies());
    // The computer plays side 2 and the person side 1: a person who takes the
    // side not to move, or leaves the side to move to the computer, turns the record.
    const bool personIsSide1 = next.side1ToMove() == personToMove;
    // With side 2 to move and the person to make the move, the record is turned and the person
    // becomes side 1. With side 2 to move and the move left to the computer, it stays as it is.
    // Between two people it is never turned.
    if (againstComputer && !personIsSide1) {
        next = turned_record(next);
    }
    continue_record(next, !againstComputer);
    return true;
}

// Puts `next` in place of the game and plays on from its end. The engine has to be brought to the
// record before reply_if_due, which reads the legal moves from it, and listeners hear of the
// change once, after any immediate reply.
void CheckersBoard::continue_record(const GameRecord& next, bool twoPeople) {
    stop_thinking();
    browse_.end();
    moverSide.reset();
    clear_help();
    document_.record() = next;
    document_.begin(true);
    twoPlayer = twoPeople;
    selected = -1;
    resume_from_record();
    reply_if_due();
    game_changed();
}

// A scripted source shuts out both searches, even when it has nothing to play. Otherwise the
// engine's own search replies on the spot, unless the level is a strong one.
void CheckersBoard::reply_if_due() {
    if (replySource_) {
        if (reply_due()) {
            play_scripted_reply();
        }
        return;
    }
    if (reply_due() && !strong_level()) {
        computer_move();
        selected = -1;
        check_win(true);
    }
    // Starts the worker at a strong level; in other cases it still brings the analysis into step.
    think_if_due();
}
