// checkers-bench match: two levels, or a level and an engine program
// speaking the engine protocol, play each other from a set of balanced
// openings, each opening twice with the colours reversed, games in parallel,
// until N games are played or a sequential test decides.
#ifndef CHECKERS_TOOLS_BENCH_MATCH_H
#define CHECKERS_TOOLS_BENCH_MATCH_H

#include <string>
#include <vector>

// The arguments after "match"; the exit status.
int runMatch(const std::vector<std::string>& args);

#endif
