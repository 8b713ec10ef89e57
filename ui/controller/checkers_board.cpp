#include "controller/checkers_board.h"

#include <algorithm>

#include "controller/board_geometry.h"
#include "controller/browse_text.h"
#include "controller/hint.h"
#include "controller/reply_thinker.h"
#include "controller/strong_request.h"
#include "controller/turned_record.h"
#include "core/levels.h"
#include "core/square_geometry.h"
#include "i18n/translate.h"
#include "record/notation.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/record_move.h"

namespace {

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
    : game(makeEngine(Checkers::RUSSIAN)),
      selected(-1),
      rules(Checkers::RUSSIAN),
      humanFirst(true),
      skill(Checkers::BEGINNER),
      twoPlayer(false) {}

CheckersBoard::~CheckersBoard() = default;

void CheckersBoard::new_game(bool twoPlayers) {
    stop_thinking();
    browsed.reset();
    game = makeEngine(rules);
    ++gamesStarted;
    moverSide.reset();
    game->setSkill(skill);
    set_checkers();

    twoPlayer = twoPlayers;
    fromRecord = false;
    gameRecord.reset(layoutFor(rules, humanFirst), Position::of(*game), humanFirst);
    if (!twoPlayer && !humanFirst && !strong_level()) {
        computer_move();
    }
    think_if_due();
    notify_changed();
}

bool CheckersBoard::gameOver() const {
    return !game_started() || gameRecord.result() != GameResult::None;
}

int CheckersBoard::result() const {
    switch (gameRecord.result()) {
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

bool CheckersBoard::side1ToMove() const {
    if (moverSide) {
        return *moverSide;
    }
    return !twoPlayer || gameRecord.side1ToMove();
}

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
        gameRecord.setResult(record_result(outcome));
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
    if (gameOver() || reply_due() || browsing()) {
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
    const std::vector<LegalMove> moves = legalMoves(*game, side1ToMove());
    switch (entry.click(selected, square, moves)) {
        case RouteEntry::Outcome::Chosen:
            play(entry.chosen(), moves, let_events_run);
            return true;
        case RouteEntry::Outcome::Waiting:
            entryMoment = now();
            return true;
        case RouteEntry::Outcome::NoMove:
            break;
    }
    return false;
}

void CheckersBoard::play(const LegalMove& move, const std::vector<LegalMove>& all,
                         const EventPump& let_events_run) {
    const bool side1 = side1ToMove();
    play_ply(move, side1, all);
    moverSide = side1;
    if (side1) {
        after_side1_move(let_events_run);
    } else {
        after_side2_move(let_events_run);
    }
    moverSide.reset();
    notify_changed();
}

void CheckersBoard::play_ply(const LegalMove& move, bool side1, const std::vector<LegalMove>& all) {
    playMove(*game, move, side1);
    record_ply(move, side1, all);
}

void CheckersBoard::record_ply(const LegalMove& move, bool side1,
                               const std::vector<LegalMove>& all) {
    gameRecord.add(move, side1, all);
    after_ply();
}

BoardMarks CheckersBoard::marks() const {
    BoardMarks marks;
    if (browsing()) {
        add_note(marks, browse_note(shown_plies(), gameRecord.cursor()));
        return marks;
    }
    if (gameOver()) {
        return marks;
    }
    const Moment moment = now();
    if (hintMoment == moment) {
        marks.hint = hintSquares;
    }
    if (twoPlayer) {
        const bool whiteToMove = side1ToMove() == gameRecord.layout().side1IsWhite;
        add_note(marks, gettext(whiteToMove ? kWhiteToMoveText : kBlackToMoveText));
    }
    if (!Checkers::isSquareNumber(selected)) {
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
    LegalMove move;
    if (gameOver() || reply_due() || browsing()) {
        return false;
    }
    const bool found =
        strong_level() ? strong_hint(move) : find_hint(*game, side1ToMove(), skill, move);
    if (!found) {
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
    return side1ToMove() ? Checkers::isSide1(code) : Checkers::isSide2(code);
}

CheckersBoard::Moment CheckersBoard::now() const {
    return {gamesStarted, gameRecord.cursor(), gameRecord.side1ToMove(), Position::of(*game)};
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
    if (check_win(false)) {
        return;
    }
    if (strong_level() && !twoPlayer) {
        // Searched on the worker; take_reply plays it.
        selected = -1;
        think_if_due();
        return;
    }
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
    position_survives(let_events_run);
}

void CheckersBoard::computer_move() {
    const std::vector<LegalMove> moves = legalMoves(*game, false);
    game->go2();
    const Position after = Position::of(*game);
    // The search plays on the board; its move is the legal move that leads there.
    for (const LegalMove& move : moves) {
        if (move.after == after) {
            record_ply(move, false, moves);
            return;
        }
    }
    // The engine made a move that its list of legal moves lacks: the record
    // starts again from here rather than show a wrong game.
    gameRecord.reset(gameRecord.layout(), after, true);
    after_ply();
}

bool CheckersBoard::reply_due() const {
    return !twoPlayer && !gameOver() && !gameRecord.side1ToMove();
}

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
    notify_changed();
    return true;
}

void CheckersBoard::notify_changed() const {
    if (changed) {
        changed();
    }
}

void CheckersBoard::after_ply() {
    if (!gameOver()) {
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
    gameRecord.setResult(GameResult::Draw, draw.reason);
    return true;
}

bool CheckersBoard::can_undo() const {
    if (twoPlayer) {
        return gameRecord.canUndo();
    }
    const std::vector<Ply>& plies = gameRecord.plies();
    return std::any_of(plies.begin(), plies.begin() + gameRecord.cursor(),
                       [](const Ply& ply) { return ply.side1; });
}

bool CheckersBoard::can_redo() const {
    return gameRecord.canRedo();
}

bool CheckersBoard::undo_offered() const {
    return can_undo() && (!twoPlayer || fromRecord);
}

bool CheckersBoard::redo_offered() const {
    return can_redo() && (!twoPlayer || fromRecord);
}

void CheckersBoard::undo() {
    if (!can_undo()) {
        return;
    }
    stop_thinking();
    browsed.reset();
    if (twoPlayer) {
        gameRecord.undo();
    } else {
        while (gameRecord.undo() && !gameRecord.plies()[gameRecord.cursor()].side1) {
        }
    }
    resume_from_record();
    notify_changed();
}

void CheckersBoard::redo() {
    if (!can_redo()) {
        return;
    }
    stop_thinking();
    browsed.reset();
    if (twoPlayer) {
        gameRecord.redo();
        resume_from_record();
        notify_changed();
        return;
    }
    // The next move of side 1 and the replies after it, up to the next move of side 1.
    bool side1Replayed = false;
    while (gameRecord.canRedo()) {
        const bool side1 = gameRecord.plies()[gameRecord.cursor()].side1;
        if (side1 && side1Replayed) {
            break;
        }
        gameRecord.redo();
        side1Replayed = side1Replayed || side1;
    }
    resume_from_record();
    // A reply dropped when its move was taken back before it came is due now.
    reply_if_due();
    notify_changed();
}

void CheckersBoard::resume_from_record() {
    moverSide.reset();
    gameRecord.position().placeOn(*game);
    gameRecord.setResult(GameResult::None);
    if (!check_win(gameRecord.side1ToMove())) {
        declare_draw_if_due();
    }
}

bool CheckersBoard::load_game(const std::string& text, ReadingError& error) {
    LoadNote note;
    return load_game(text, error, note);
}

bool CheckersBoard::load_game(const std::string& text, ReadingError& error, LoadNote& note) {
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
    if (next == nullptr || Position::of(*next) != pasted.position()) {
        next = makeEngine(pasted.layout().rules);
        if (!replay_on(*next, pasted)) {
            error = ReadingError();
            error.fault = ReadingFault::NotReplayed;
            return false;
        }
    }
    stop_thinking();
    browsed.reset();
    game = std::move(next);
    ++gamesStarted;
    rules = pasted.layout().rules;
    game->setSkill(skill);
    set_checkers();
    gameRecord = pasted;
    twoPlayer = true;
    fromRecord = true;
    selected = -1;
    resume_from_record();
    notify_changed();
    return true;
}

int CheckersBoard::level_index() const {
    if (strong_level()) {
        return kLevelCount + strongLevel;
    }
    const int index = Checkers::skill2index(skill);
    return index >= 0 ? index : 0;
}

void CheckersBoard::set_level_index(int index) {
    const int strongIndex = index - kLevelCount;
    if (strongIndex >= 0 && strongIndex < strong::kStrongLevelCount) {
        strongLevel = strongIndex;
        skill = Checkers::MASTER;
    } else {
        strongLevel = -1;
        skill = Checkers::index2skill(index);
    }
}

bool CheckersBoard::strong_level() const {
    return strongLevel >= 0 && strongLevel < strong::kStrongLevelCount;
}

int CheckersBoard::strong_budget_ms() const {
    if (strongBudgetMs > 0) {
        return strongBudgetMs;
    }
    return strong::kStrongLevels[strong_level() ? strongLevel : 0].budgetMs;
}

ReplyThinker& CheckersBoard::reply_thinker() {
    if (!thinker) {
        thinker = std::make_unique<ReplyThinker>();
    }
    return *thinker;
}

bool CheckersBoard::thinking() const {
    return thinker && thinker->busy();
}

bool CheckersBoard::reply_ready() const {
    return thinker && thinker->ready();
}

int CheckersBoard::thinking_depth() const {
    return thinking() ? thinker->depth() : 0;
}

void CheckersBoard::stop_thinking() {
    if (thinker) {
        thinker->stop();
    }
}

void CheckersBoard::think_if_due() {
    if (!strong_level() || !reply_due() || (thinking() && thinkingFor == now())) {
        return;
    }
    strong::SearchRequest request = strong_request(gameRecord, false, strong_budget_ms());
    request.seed = reply_thinker().next_seed();
    thinkingFor = now();
    thinker->start(request, legalMoves(*game, false));
}

bool CheckersBoard::take_reply() {
    if (!reply_ready()) {
        return false;
    }
    LegalMove reply;
    const bool found = thinker->take(reply);
    if (!(thinkingFor == now())) {
        // Dropped: the position on the board is asked about afresh.
        think_if_due();
        return false;
    }
    if (found && deliver_reply(thinkingFor, reply)) {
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
    notify_changed();
    return true;
}

bool CheckersBoard::strong_hint(LegalMove& move) {
    const bool side1 = side1ToMove();
    strong::SearchRequest request =
        strong_request(gameRecord, side1, std::min(kHintBudgetMs, strong_budget_ms()));
    const strong::SearchResult result = reply_thinker().search_now(request);
    const std::vector<LegalMove> moves = legalMoves(*game, side1);
    const int index =
        result.hasMove ? strong::findRecordMove(moves, request.position, result.move) : -1;
    if (index < 0) {
        return false;
    }
    move = moves[static_cast<std::size_t>(index)];
    return true;
}

int CheckersBoard::shown_plies() const {
    return browsed ? *browsed : gameRecord.cursor();
}

const Position& CheckersBoard::shown_position() const {
    return gameRecord.positionAfter(shown_plies());
}

const Ply* CheckersBoard::shown_last_ply() const {
    const int plies = shown_plies();
    return plies > 0 ? &gameRecord.plies()[static_cast<std::size_t>(plies - 1)] : nullptr;
}

void CheckersBoard::browse_to(int plies) {
    if (!game_started()) {
        return;
    }
    const int played = gameRecord.cursor();
    const int shown = std::clamp(plies, 0, played);
    if (shown == played) {
        browsed.reset();
    } else {
        browsed = shown;
        entry.clear();
        hintSquares.clear();
    }
    notify_changed();
}

int CheckersBoard::plies_after_shown() const {
    return static_cast<int>(gameRecord.plies().size()) - shown_plies();
}

bool CheckersBoard::play_from_here() {
    return play_on(!twoPlayer, true);
}

bool CheckersBoard::play_on(bool againstComputer, bool personToMove) {
    if (!game_started()) {
        return false;
    }
    GameRecord next = gameRecord;
    next.truncate(shown_plies());
    // The computer plays side 2 and the person side 1: a person who takes the
    // side not to move, or leaves the side to move to the computer, turns the record.
    const bool personIsSide1 = next.side1ToMove() == personToMove;
    if (againstComputer && !personIsSide1) {
        next = turned_record(next);
    }
    continue_record(next, !againstComputer);
    return true;
}

void CheckersBoard::continue_record(const GameRecord& next, bool twoPeople) {
    stop_thinking();
    browsed.reset();
    moverSide.reset();
    entry.clear();
    hintSquares.clear();
    gameRecord = next;
    ++gamesStarted;
    twoPlayer = twoPeople;
    fromRecord = true;
    selected = -1;
    resume_from_record();
    reply_if_due();
    notify_changed();
}

void CheckersBoard::reply_if_due() {
    if (reply_due() && !strong_level()) {
        computer_move();
        selected = -1;
        check_win(true);
    }
    think_if_due();
}
