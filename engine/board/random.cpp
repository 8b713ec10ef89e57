/*
 * Widens a single unsigned int from std::random_device to the 64-bit seed.
 */
#include "board/random.h"

#include <random>

namespace board {

std::uint64_t freshSeed() {
    return std::random_device{}();
}

}  // namespace board
