/*
 * Runs one job at a time on a worker thread, which the owner joins before reading results.
 */
#include "controller/background_work.h"

#include <utility>

BackgroundWork::~BackgroundWork() {
    stop();
}

void BackgroundWork::start(Job job) {
    stop();
    // Cleared only after stop() has joined the old worker, which polls this same flag.
    stop_.store(false);
    done_.store(false);
    busy_ = true;
    worker_ = std::thread([this, job = std::move(job)] {
        job(stop_);
        done_.store(true, std::memory_order_release);
    });
}

void BackgroundWork::stop() {
    stop_.store(true);
    join();
    busy_ = false;
}

void BackgroundWork::collect() {
    join();
    busy_ = false;
}

void BackgroundWork::join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}
