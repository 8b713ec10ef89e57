// The computer's reply searched by the strong search on a thread of its own,
// so that the window stays live meanwhile. One search at a time: the owner's
// thread starts it, may stop it (the stop flag set and the thread joined
// before stop() returns) and takes the finished reply. The worker touches
// nothing but its own copy of the request, the search object and the result.
#ifndef CHECKERS_UI_CONTROLLER_REPLY_THINKER_H
#define CHECKERS_UI_CONTROLLER_REPLY_THINKER_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "record/legal_moves.h"
#include "strong/search.h"

class ReplyThinker {
  public:
    explicit ReplyThinker(std::size_t tableMegabytes = 64);
    // Stops a search still running.
    ~ReplyThinker();
    ReplyThinker(const ReplyThinker&) = delete;
    ReplyThinker& operator=(const ReplyThinker&) = delete;

    // Searches the request's position on the worker; `moves` are the record's
    // legal moves there, among which the reply is found. Stops any search
    // before.
    void start(const strong::SearchRequest& request, std::vector<LegalMove> moves);
    // Ends the search and drops its reply: nothing can be taken afterwards.
    void stop();
    // Waits for the search to end by itself (its budget or depth).
    void wait();

    // A search started whose reply has not been taken or dropped.
    bool busy() const { return busy_; }
    // The worker has finished: take() has the reply.
    bool ready() const { return busy_ && done_.load(std::memory_order_acquire); }
    // The last depth completed, 0 before the first.
    int depth() const { return depth_.load(std::memory_order_relaxed); }
    // The finished search's move, as one of the moves given to start(); false
    // while it still runs, after a stop, or when it found no legal move.
    bool take(LegalMove& reply);

    // Pondering: the request searched without a limit until the reply is
    // asked for there (ponder_hit) or the search is stopped; busy() stays
    // false meanwhile.
    void ponder(const strong::SearchRequest& request);
    bool pondering() const { return pondering_; }
    // Whether a reply asked for with `request` is the one pondered: the
    // same position after the same positions.
    bool ponders_on(const strong::SearchRequest& request) const;
    // The pondering search becomes the reply's: it runs at most `budgetMs`
    // more, and its move is taken among `moves` as after start().
    void ponder_hit(int budgetMs, std::vector<LegalMove> moves);
    // The request and line of the last search, once it has ended.
    const strong::SearchRequest& last_request() const { return request_; }
    const std::vector<strong::Move>& last_line() const { return result_.pv; }

    // A search on the caller's thread while the worker is idle (a hint).
    strong::SearchResult search_now(strong::SearchRequest request);
    // A seed for the variety among equal moves, new for every search.
    std::uint64_t next_seed() { return seed_++; }

  private:
    void join();
    // Sets the stop flag once `budgetMs` have passed, unless cancelled.
    void start_clock(int budgetMs);
    void cancel_clock();

    strong::Search search_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<int> depth_{0};
    bool busy_ = false;
    bool pondering_ = false;
    std::thread clock_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool clockCancelled_ = false;
    // Owned by the worker while it runs; the owner reads them after a join.
    strong::SearchRequest request_;
    strong::SearchResult result_;
    std::vector<LegalMove> moves_;
    std::uint64_t seed_;
};

#endif
