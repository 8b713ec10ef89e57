// One piece of work on a thread of its own, so that the window stays live
// meanwhile: the owner's thread starts it, may stop it (the stop flag set and
// the thread joined before stop() returns) and collects it once finished.
// The work writes only into what its owner reads after collecting.
#ifndef CHECKERS_UI_CONTROLLER_BACKGROUND_WORK_H
#define CHECKERS_UI_CONTROLLER_BACKGROUND_WORK_H

#include <atomic>
#include <functional>
#include <thread>

class BackgroundWork {
  public:
    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The work polls `stop` and returns soon once it is set.
    using Job = std::function<void(const std::atomic<bool>& stop)>;
    // Stops any work before.
    void start(Job job);
    // Asks the work to end and waits for it: nothing is left to collect.
    void stop();
    // Started and not yet collected or stopped.
    bool busy() const { return busy_; }
    // The work has returned: collect() may be called.
    bool finished() const { return busy_ && done_.load(std::memory_order_acquire); }
    // Joins finished work; what it wrote may be read afterwards.
    void collect();

  private:
    void join();

    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    bool busy_ = false;
};

#endif
