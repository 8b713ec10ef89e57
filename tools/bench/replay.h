// checkers-bench replay: every game of a PDN file through the engine.
#ifndef CHECKERS_TOOLS_REPLAY_H
#define CHECKERS_TOOLS_REPLAY_H

#include <string>
#include <vector>

// The arguments after "replay": FILE [--rules russian|english]. Returns the
// exit status: 0 every game replayed to its end, 1 some did not, 2 bad
// arguments or an unreadable file.
int runReplay(const std::vector<std::string>& args);

#endif
