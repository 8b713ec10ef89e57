// The program's random numbers (the rule engines keep their own rand()):
// position keys, the search's choice among equal moves and the seeds of it.
#ifndef CHECKERS_ENGINE_BOARD_RANDOM_H
#define CHECKERS_ENGINE_BOARD_RANDOM_H

#include <cstdint>

namespace board {

// SplitMix64: one add and a mix a number, well spread from any state, and
// constexpr so that tables of keys are built by the compiler.
constexpr std::uint64_t splitMix64(std::uint64_t& state) {
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// A seed that differs from run to run.
std::uint64_t freshSeed();

}  // namespace board

#endif
