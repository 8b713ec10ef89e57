// Where the program finds the data files it ships with: beside the running
// program, in the share/checkers folder of the tree it runs from.
#ifndef CHECKERS_ENGINE_BOARD_DATA_FOLDERS_H
#define CHECKERS_ENGINE_BOARD_DATA_FOLDERS_H

#include <string>
#include <vector>

namespace board {

// The folder of the running program's own file; empty when it cannot be told.
std::string executableDirectory();

// programDirectory/../share/checkers/name; empty when programDirectory is.
std::string sharedDataBeside(const std::string& programDirectory, const std::string& name);

// The folders to look for one kind of shipped data in, in order: the build
// tree's copy (buildCopy) when the program runs from inside buildTree, the
// folder beside the program (sharedDataBeside) and the installed folder.
std::vector<std::string> shippedDataFolders(const std::string& name, const std::string& buildTree,
                                            const std::string& buildCopy,
                                            const std::string& installed);

}  // namespace board

#endif
