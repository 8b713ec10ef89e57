// checkers-bench search at the strong levels: one move with its value, depth,
// nodes, speed and principal variation.
#ifndef CHECKERS_TOOLS_BENCH_STRONG_SEARCH_H
#define CHECKERS_TOOLS_BENCH_STRONG_SEARCH_H

#include <string>
#include <vector>

// Whether the arguments after "search" name a strong level.
bool wantsStrongSearch(const std::vector<std::string>& args);

// The arguments after "search"; the exit status.
int runStrongSearch(const std::vector<std::string>& args);

#endif
