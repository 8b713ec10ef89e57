/*
 * Builds the ordered list of folders to look in for shipped data, starting from the running
 * program's own path. The folders are only named here, not checked for existence.
 */
#include "board/data_folders.h"

#include <unistd.h>

#include <climits>

namespace board {

std::string executableDirectory() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    const std::string exe(path, static_cast<std::size_t>(length));
    return exe.substr(0, exe.find_last_of('/'));
}

std::string sharedDataBeside(const std::string& programDirectory, const std::string& name) {
    if (programDirectory.empty()) {
        return "";
    }
    return programDirectory + "/../share/checkers/" + name;
}

std::vector<std::string> shippedDataFolders(const std::string& name, const std::string& buildTree,
                                            const std::string& buildCopy,
                                            const std::string& installed) {
    std::vector<std::string> folders;
    const std::string own = executableDirectory();
    if (own.empty()) {
        return {installed};
    }
    // The slash on both sides keeps "/a/build2" from passing as inside "/a/build", while the build
    // folder itself still matches.
    const std::string tree = buildTree + "/";
    if ((own + "/").compare(0, tree.size(), tree) == 0) {
        folders.push_back(buildCopy);
    }
    folders.push_back(sharedDataBeside(own, name));
    folders.push_back(installed);
    return folders;
}

}  // namespace board
