// checkers-bench replay: every game of a PDN file through the engine.
#ifndef CHECKERS_TOOLS_REPLAY_H
#define CHECKERS_TOOLS_REPLAY_H

#include <string>
#include <vector>

// The arguments after "replay": FILE [--rules russian|english]; --rules
// names the rules tried first for a game without GameType (English when not
// given). Returns the exit status: 0 every game replayed to its end, 1 some
// did not (or a write failed: the replay stops there), 2 bad arguments, an
// unreadable file, or a text with no game that can be read.
int runReplay(const std::vector<std::string>& args);

#endif
