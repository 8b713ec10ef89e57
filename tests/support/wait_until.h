// Waits for another thread's work in the controller's tests: polls until the
// condition holds, with a watchdog far beyond any real wait.
#ifndef CHECKERS_TESTS_WAIT_UNTIL_H
#define CHECKERS_TESTS_WAIT_UNTIL_H

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// False when the watchdog ran out first.
inline bool wait_until(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testing_support

#endif
