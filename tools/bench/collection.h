// checkers-bench collection: how long opening a file of many games takes,
// as the program opens it: the file read and decoded, its index of tags and
// move counts, and the first game replayed.
#ifndef CHECKERS_TOOLS_COLLECTION_H
#define CHECKERS_TOOLS_COLLECTION_H

#include <string>
#include <vector>

// The arguments after "collection": FILE. Returns the exit status: 0 done,
// 1 a write failed, 2 bad arguments or a file that cannot be opened.
int runCollection(const std::vector<std::string>& args);

#endif
