// The engine's search on a thread of its own, so that the protocol's reader
// keeps reading (stop, quit, isready) while it runs. It writes an info line
// after every completed depth, a last one with the figures of the whole
// search, and then exactly one bestmove line.
//
// Owned and driven by one thread (the reader). The worker touches only its
// own copy of the job, the search object handed to start() (which the owner
// leaves alone until the worker is joined) and the writer, which must be safe
// to call from another thread.
#ifndef CHECKERS_TOOLS_ENGINE_SEARCH_THREAD_H
#define CHECKERS_TOOLS_ENGINE_SEARCH_THREAD_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "record/notation.h"
#include "strong/search.h"

struct SearchJob {
    strong::SearchRequest request;
    Layout layout;  // for the moves' texts
    // Hold the best move back, even after the search has ended by itself,
    // until stop() is called.
    bool untilStopped = false;
};

class SearchThread {
  public:
    using Writer = std::function<void(const std::string& line)>;

    SearchThread() = default;
    // Stops a search still running (its bestmove line is written).
    ~SearchThread();
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;

    // Starts the job on `search`; the caller has checked that none runs.
    void start(strong::Search& search, const SearchJob& job, Writer write);
    // Asks the search to end and returns once its bestmove line is written;
    // nothing when none runs.
    void stop();
    // A search started whose bestmove line is not yet written.
    bool running() const { return !finished_.load(std::memory_order_acquire); }
    // Waits for a search to end by itself.
    void wait();

  private:
    void work(strong::Search& search);

    std::thread thread_;
    SearchJob job_;
    Writer write_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{true};
    std::mutex mutex_;
    std::condition_variable stopAsked_;
};

// "win 7" or "loss 12" (plies to the end) for a value of a won or lost game,
// else the value in hundredths of a man.
std::string valueText(int value);

#endif
