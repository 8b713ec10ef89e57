#include "controller/computer_player.h"

#include <algorithm>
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

bool ComputerPlayer::strong() const {
    return strongLevel_ >= 0 && strongLevel_ < strong::kStrongLevelCount;
}

int ComputerPlayer::budget_ms() const {
    if (budgetMs_ > 0) {
        return budgetMs_;
    }
    return strong::kStrongLevels[strong() ? strongLevel_ : 0].budgetMs;
}

int ComputerPlayer::level_index(Checkers::GameSkill skill) const {
    if (strong()) {
        return kLevelCount + strongLevel_;
    }
    const int index = Checkers::skill2index(skill);
    return index >= 0 ? index : 0;
}

Checkers::GameSkill ComputerPlayer::set_level_index(int index) {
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
    request.seed = thinker().next_seed();
    // The reply plays from the book where it can; the hint stays the search's.
    request.book = book_ ? book::installedBook(request.rules) : nullptr;
    thinkingFor_ = asked;
    thinker_->start(request, std::move(moves));
}

bool ComputerPlayer::thinking() const {
    return thinker_ && thinker_->busy();
}

bool ComputerPlayer::thinking_at(const GameMoment& moment) const {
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
    return strong_hint(record, side1, legalMoves(game, side1), std::min(limitMs, budget_ms()),
                       move);
}

bool ComputerPlayer::strong_hint(const GameRecord& record, bool side1,
                                 const std::vector<LegalMove>& moves, int limitMs,
                                 LegalMove& move) {
    const strong::SearchRequest request = strong_request(record, side1, limitMs);
    const strong::SearchResult result = thinker().search_now(request);
    const int index = result.hasMove ? findRecordMove(moves, request.position, result.move) : -1;
    if (index < 0) {
        return false;
    }
    move = moves[static_cast<std::size_t>(index)];
    return true;
}
