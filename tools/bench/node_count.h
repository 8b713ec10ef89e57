// checkers-bench bench: the strong search's node count at a fixed depth over
// the built-in middlegame positions. The count is the same on every run and
// every machine, so that a change to the search shows as a new count and a
// change meant to leave the search alone keeps it.
#ifndef CHECKERS_TOOLS_BENCH_NODE_COUNT_H
#define CHECKERS_TOOLS_BENCH_NODE_COUNT_H

#include <string>
#include <vector>

// The depth the count is kept at.
constexpr int kNodeCountDepth = 13;

// The arguments after "bench"; the exit status.
int runNodeCount(const std::vector<std::string>& args);

#endif
