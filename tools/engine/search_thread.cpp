/*
 * Runs one search at a time on a worker thread and reports it as text lines. start() copies the
 * job and launches work(), which writes progress, waits for stop() if the job asks for it, and
 * ends with the bestmove line. stop_ asks the search to end, while finished_ tells the owner that
 * it has.
 */
#include "search_thread.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/strong_play.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string infoLine(int depth, int value, std::uint64_t nodes, double seconds,
                     const std::string& pv) {
    char figures[160];
    const double nps = seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
    std::snprintf(figures, sizeof figures,
                  "info depth %d value %s nodes %" PRIu64 " nps %.0f time %.0f", depth,
                  valueText(value).c_str(), nodes, nps, seconds * 1000.0);
    // The variation is appended outside the fixed buffer, as its length has no set bound.
    std::string line = figures;
    if (!pv.empty()) {
        line += " pv " + pv;
    }
    return line;
}

}  // namespace

std::string valueText(int value) {
    if (std::abs(value) >= strong::kWinThreshold) {
        // A win is worth kWin less the plies to it, so kWin - 7 gives "win 7".
        const int plies = strong::kWin - std::abs(value);
        return (value > 0 ? "win " : "loss ") + std::to_string(plies);
    }
    return std::to_string(value);
}

SearchThread::~SearchThread() {
    stop();
}

void SearchThread::start(strong::Search& search, const SearchJob& job, Writer write) {
    // Joins a finished worker as well: assigning to a joinable std::thread would terminate the
    // program, and that worker may still be using write_ for its last line.
    wait();
    job_ = job;
    job_.request.stop = &stop_;
    write_ = std::move(write);
    // stop() leaves the flag set even when nothing ran, which would end this search at once.
    stop_.store(false);
    finished_.store(false, std::memory_order_release);
    thread_ = std::thread([this, &search] { work(search); });
}

void SearchThread::stop() {
    {
        // Without the lock, the flag could be set between the worker's test and its sleep, and the
        // notification would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    stopAsked_.notify_all();
    wait();
}

void SearchThread::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SearchThread::work(strong::Search& search) {
    const strong::Position& root = job_.request.position;
    const strong::Rules rules = job_.request.rules;
    const Clock::time_point start = Clock::now();
    auto since = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const strong::SearchResult result =
        search.run(job_.request, [&](const strong::SearchProgress& progress) {
            write_(infoLine(progress.depth, progress.value, progress.nodes, since(),
                            variationText(root, rules, progress.pv, job_.layout)));
        });
    if (job_.untilStopped) {
        std::unique_lock<std::mutex> lock(mutex_);
        stopAsked_.wait(lock, [this] { return stop_.load(); });
    }
    std::string best;
    // Without a move there is no closing info line, and the answer is "bestmove none".
    if (result.hasMove) {
        write_(infoLine(result.depth, result.value, result.nodes, result.seconds,
                        variationText(root, rules, result.pv, job_.layout)));
        best = variationText(root, rules, {result.move}, job_.layout);
    }
    // Marked finished before the line goes out, so that a client answering
    // the line at once finds the engine idle.
    finished_.store(true, std::memory_order_release);
    write_("bestmove " + (best.empty() ? std::string("none") : best));
}
