#include "controller/reply_thinker.h"

#include <utility>

#include "board/random.h"
#include "endgame/probe.h"
#include "record/board_move.h"

ReplyThinker::ReplyThinker(std::size_t tableMegabytes)
    : search_(tableMegabytes), seed_(board::freshSeed()) {
    // The endgame databases, where they are installed or built; without them
    // the search just searches.
    search_.setProbe(&endgame::Probe::installed());
}

ReplyThinker::~ReplyThinker() {
    stop();
}

void ReplyThinker::start(const strong::SearchRequest& request, std::vector<LegalMove> moves) {
    stop();
    request_ = request;
    request_.stop = &stop_;
    moves_ = std::move(moves);
    result_ = strong::SearchResult{};
    stop_.store(false);
    done_.store(false);
    depth_.store(0);
    busy_ = true;
    worker_ = std::thread([this] {
        result_ = search_.run(request_, [this](const strong::SearchProgress& progress) {
            depth_.store(progress.depth, std::memory_order_relaxed);
        });
        done_.store(true, std::memory_order_release);
    });
}

void ReplyThinker::stop() {
    stop_.store(true);
    join();
    busy_ = false;
}

void ReplyThinker::wait() {
    join();
}

void ReplyThinker::join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool ReplyThinker::take(LegalMove& reply) {
    if (!ready()) {
        return false;
    }
    join();
    busy_ = false;
    if (!result_.hasMove) {
        return false;
    }
    const int index = findRecordMove(moves_, request_.position, result_.move);
    if (index < 0) {
        return false;
    }
    reply = moves_[static_cast<std::size_t>(index)];
    return true;
}

strong::SearchResult ReplyThinker::search_now(strong::SearchRequest request) {
    stop();
    request.stop = nullptr;
    return search_.run(request);
}
