/*
 * Runs one search on a worker thread and hands its move back as one of the record's legal moves. A
 * reply goes through `start`, `ready` and `take`; a pondering search has no limit until
 * `ponder_hit` adopts it and sets a clock thread on it. Both `stop` and the clock end a search
 * through the one flag `stop_`.
 */
#include "controller/reply_thinker.h"

#include <chrono>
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
    // The old worker must be joined before the fields it uses are rewritten, and assigning to a
    // thread still joinable would terminate the program.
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
        // The release pairs with the acquire in `ready`, so whoever sees the flag also sees
        // `result_`.
        done_.store(true, std::memory_order_release);
    });
}

void ReplyThinker::stop() {
    // The clock goes first: left running, it could set `stop_` during a later search.
    cancel_clock();
    stop_.store(true);
    join();
    busy_ = false;
    pondering_ = false;
}

void ReplyThinker::ponder(const strong::SearchRequest& request) {
    strong::SearchRequest unlimited = request;
    unlimited.timeMs = 0;
    unlimited.maxNodes = 0;
    start(unlimited, {});
    // `start` has set this; cleared, it keeps `ready` false even if the pondering ends by itself.
    busy_ = false;
    pondering_ = true;
}

bool ReplyThinker::ponders_on(const strong::SearchRequest& request) const {
    return pondering_ && request.rules == request_.rules && request.position == request_.position &&
           request.history == request_.history && request.contempt == request_.contempt;
}

void ReplyThinker::ponder_hit(int budgetMs, std::vector<LegalMove> moves) {
    moves_ = std::move(moves);
    pondering_ = false;
    busy_ = true;
    start_clock(budgetMs);
}

void ReplyThinker::start_clock(int budgetMs) {
    cancel_clock();
    clockCancelled_ = false;
    clock_ = std::thread([this, budgetMs] {
        std::unique_lock<std::mutex> lock(clockMutex_);
        // False means that the budget ran out uncancelled; the predicate also covers a cancel made
        // before the wait began.
        if (!clockWake_.wait_for(lock, std::chrono::milliseconds(budgetMs),
                                 [this] { return clockCancelled_; })) {
            stop_.store(true);
        }
    });
}

void ReplyThinker::cancel_clock() {
    if (!clock_.joinable()) {
        return;
    }
    {
        // The lock must be released before the join, as the clock thread needs the mutex to wake.
        const std::lock_guard<std::mutex> lock(clockMutex_);
        clockCancelled_ = true;
    }
    clockWake_.notify_all();
    clock_.join();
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
    cancel_clock();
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
