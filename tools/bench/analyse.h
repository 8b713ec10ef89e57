// checkers-bench analyse: every move of every game of a PDN file searched by
// the strong search, the games written back marked and valued.
#ifndef CHECKERS_TOOLS_BENCH_ANALYSE_H
#define CHECKERS_TOOLS_BENCH_ANALYSE_H

#include <string>
#include <vector>

// The arguments after "analyse": FILE [--time MS] [--out FILE] [--rules
// russian|english]. A progress line on stderr; the annotated games to --out
// (written whole or not at all) or standard output. Returns the exit status:
// 0 every game analysed, 1 some could not be replayed (written as they were)
// or a write failed, 2 bad arguments or a file that cannot be read.
int runAnalyse(const std::vector<std::string>& args);

#endif
