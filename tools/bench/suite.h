// The search benchmark suite: every suite position at every level, searched
// by the exhaustive reference and by the fast search, side by side.
#ifndef CHECKERS_TOOLS_SUITE_H
#define CHECKERS_TOOLS_SUITE_H

// Prints the table. An exhaustive search estimated to take more than
// maxExhaustiveMs is skipped. False when the two searches left different
// boards or root values anywhere.
bool runSuite(long maxExhaustiveMs);

#endif
