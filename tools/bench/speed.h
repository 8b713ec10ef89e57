// checkers-bench speed: the strong search's nodes per second on a fixed set
// of middlegame positions of each rule set.
#ifndef CHECKERS_TOOLS_BENCH_SPEED_H
#define CHECKERS_TOOLS_BENCH_SPEED_H

#include <string>
#include <vector>

// The arguments after "speed"; the exit status.
int runSpeed(const std::vector<std::string>& args);

#endif
