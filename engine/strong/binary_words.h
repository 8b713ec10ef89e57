// The little-endian words and the checksum of the learned evaluation's files.
#ifndef CHECKERS_ENGINE_STRONG_BINARY_WORDS_H
#define CHECKERS_ENGINE_STRONG_BINARY_WORDS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace strong {
namespace binary {

inline std::uint32_t fnv1a(const char* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t k = 0; k < size; ++k) {
        hash = (hash ^ static_cast<unsigned char>(data[k])) * 16777619u;
    }
    return hash;
}

inline void put32(std::string& out, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        out.push_back(static_cast<char>((value >> (8 * k)) & 0xffu));
    }
}

inline std::uint32_t get32(const std::string& in, std::size_t at) {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        value |= std::uint32_t{static_cast<unsigned char>(in[at + static_cast<std::size_t>(k)])}
                 << (8 * k);
    }
    return value;
}

// The whole of a file, false when it cannot be read.
bool readFile(const std::string& path, std::string& bytes);

}  // namespace binary
}  // namespace strong

#endif
