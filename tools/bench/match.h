// checkers-bench match: two levels play each other from a set of balanced
// openings, each opening twice with the colours reversed, games in parallel.
#ifndef CHECKERS_TOOLS_BENCH_MATCH_H
#define CHECKERS_TOOLS_BENCH_MATCH_H

#include <string>
#include <vector>

// The arguments after "match"; the exit status.
int runMatch(const std::vector<std::string>& args);

#endif
