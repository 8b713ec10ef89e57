/*
 * Reads a whole file into a string, in binary mode so no byte is translated; an empty file still
 * succeeds.
 */
#include "strong/binary_words.h"

#include <fstream>
#include <sstream>

namespace strong {
namespace binary {

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    bytes = read.str();
    return true;
}

}  // namespace binary
}  // namespace strong
