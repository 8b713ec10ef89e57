/*
 * Finds the computer's moves in two ways: on the engine's own board at once, or through a strong
 * search on a worker that the caller polls and then empties. One thinker, made on first need,
 * serves strong replies, pondering and strong hints. Its last line and last request link one turn
 * to the next: after a reply is taken, pondering reads them to foresee the person's answer, and
 * the next request for a reply either takes that search over or starts a new one. Pondering
 * therefore has to come after the reply is taken and recorded.
 */
#include "controller/computer_player.h"

#include <algorithm>
#include <string>
#include <utility>

#include "book/installed_book.h"
#include "controller/hint.h"
#include "controller/reply_thinker.h"
#include "controller/strong_request.h"
#include "core/board_adapter.h"
#include "core/levels.h"
#include "record/board_move.h"
#include "strong/levels.h"

ComputerPlayer::ComputerPlayer() = default;
ComputerPlayer::~ComputerPlayer() = default;

// Tests both ends because the setter stores any number; a level outside the table counts as not
// strong, which keeps the table lookups in range.
bool ComputerPlayer::strong() const {
    return strongLevel_ >= 0 && strongLevel_ < strong::kStrongLevelCount;
}

int ComputerPlayer::budget_ms() const {
    if (budgetMs_ > 0) {
        return budgetMs_;
    }
    // Without a strong level this falls back to entry 0, so -1 never indexes the table.
    return strong::kStrongLevels[strong() ? strongLevel_ : 0].budgetMs;
}

int ComputerPlayer::contempt() const {
    return strong() ? strong::kStrongLevels[strongLevel_].contempt : 0;
}

int ComputerPlayer::level_index(Checkers::GameSkill skill) const {
    if (strong()) {
        return kLevelCount + strongLevel_;
    }
    const int index = Checkers::skill2index(skill);
    return index >= 0 ? index : 0;
}

Checkers::GameSkill ComputerPlayer::set_level_index(int index) {
    // With six ordinary levels, index 7 gives strong level 1, while index 3 gives -3 and clears
    // the strong level.
    const int strongIndex = index - kLevelCount;
    if (strongIndex >= 0 && strongIndex < strong::kStrongLevelCount) {
        strongLevel_ = strongIndex;
        return Checkers::MASTER;
    }
    strongLevel_ = -1;
    return Checkers::index2skill(index);
}

std::optional<LegalMove> ComputerPlayer::reply_now(Checkers& game,
                                                   const std::vector<LegalMove>& moves) {
    // This moves on the caller's board, so the list must be made beforehand, and the board stays
    // changed even when no listed move matches.
    game.go2();
    const board::Position after = board::fromEngine(game, board::kSide1);
    // The search plays on the board; its move is the legal move that leads there.
    for (const LegalMove& move : moves) {
        if (move.after == after) {
            return move;
        }
    }
    return std::nullopt;
}

ReplyThinker& ComputerPlayer::thinker() {
    if (!thinker_) {
        thinker_ = std::make_unique<ReplyThinker>();
    }
    return *thinker_;
}

void ComputerPlayer::think(const GameRecord& record, std::vector<LegalMove> moves,
                           const GameMoment& asked) {
    strong::SearchRequest request = strong_request(record, false, budget_ms());
    request.threads = threads_;
    request.contempt = contempt();
    // The reply plays from the book where it can; the hint stays the search's.
    request.book = book_ ? book::installedBook(request.rules) : nullptr;
    // Set before the two paths part, so a search taken over from pondering carries the new moment
    // too.
    thinkingFor_ = asked;
    if (thinker().ponders_on(request)) {
        // Pondering began with neither a time limit nor a move list, so both are supplied here.
        // The seed stays the one pondering started with.
        thinker_->ponder_hit(budget_ms(), std::move(moves));
        ++ponderHits_;
        return;
    }
    request.seed = thinker_->next_seed();
    thinker_->start(request, std::move(moves));
}

bool ComputerPlayer::ponders() const {
    // The level of the longest thinking, whose moves gain most from it.
    return strong() && std::string(strong::kStrongLevels[strongLevel_].statusName) == "Champion";
}

void ComputerPlayer::ponder(const GameRecord& record) {
    if (!thinker_ || thinker_->busy()) {
        return;
    }
    // The line the reply was chosen by: the reply, then the person's answer.
    const std::vector<board::Move>& line = thinker_->last_line();
    const strong::SearchRequest replied = thinker_->last_request();
    const board::Position here = strong_request(record, true, 0).position;
    // The line must hold a reply and an answer, and its reply must lead to the record's position;
    // otherwise it belongs to another position and foretells nothing here.
    if (line.size() < 2 || board::afterMove(replied.position, line[0]) != here) {
        return;
    }
    const std::vector<LegalMove> answers = legalMoves(here, record.layout().rules);
    const int answer = findRecordMove(answers, here, line[1]);
    if (answer < 0) {
        return;
    }
    // The expected answer is added to a copy, so the real game never contains a move the person
    // has not made.
    GameRecord expected = record;
    expected.add(answers[static_cast<std::size_t>(answer)], true, answers);
    strong::SearchRequest request = strong_request(expected, false, 0);
    request.seed = thinker_->next_seed();
    request.threads = threads_;
    request.contempt = contempt();
    thinker_->ponder(request);
}

bool ComputerPlayer::pondering() const {
    return thinker_ && thinker_->pondering();
}

board::Position ComputerPlayer::pondered_position() const {
    return pondering() ? thinker_->last_request().position : board::Position{};
}

void ComputerPlayer::stop_pondering() {
    if (pondering()) {
        thinker_->stop();
    }
}

bool ComputerPlayer::thinking() const {
    return thinker_ && thinker_->busy();
}

bool ComputerPlayer::thinking_at(const GameMoment& moment) const {
    // The stored moment outlives its search, so it counts only while a search is active.
    return thinking() && thinkingFor_ == moment;
}

bool ComputerPlayer::ready() const {
    return thinker_ && thinker_->ready();
}

int ComputerPlayer::depth() const {
    return thinking() ? thinker_->depth() : 0;
}

void ComputerPlayer::stop() {
    if (thinker_) {
        thinker_->stop();
    }
}

bool ComputerPlayer::take(LegalMove& reply) {
    return thinker_ && thinker_->take(reply);
}

bool ComputerPlayer::hint(Checkers& game, const GameRecord& record, bool side1,
                          Checkers::GameSkill skill, int limitMs, LegalMove& move) {
    if (!strong()) {
        return find_hint(game, side1, skill, move);
    }
    // The shorter time wins: a limit of 500 with a budget of 200 searches for 200 ms.
    return strong_hint(record, side1, legalMoves(game, side1), std::min(limitMs, budget_ms()),
                       move);
}

bool ComputerPlayer::strong_hint(const GameRecord& record, bool side1,
                                 const std::vector<LegalMove>& moves, int limitMs,
                                 LegalMove& move) {
    strong::SearchRequest request = strong_request(record, side1, limitMs);
    request.threads = threads_;
    const strong::SearchResult result = thinker().search_now(request);
    const int index = result.hasMove ? findRecordMove(moves, request.position, result.move) : -1;
    if (index < 0) {
        return false;
    }
    move = moves[static_cast<std::size_t>(index)];
    return true;
}
