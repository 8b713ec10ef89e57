// Arbitrary lines to the engine's protocol session, as another program might
// write them: each is answered or refused and the session goes on until
// quit. A search that a line starts is stopped at once, so that one input
// runs quickly; options that would take gigabytes or dozens of threads are
// left out, as they only size what the tests already cover.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine_session.h"

namespace {

std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A Hash or Threads option of more than a small number.
bool asksForMuch(const std::string& line) {
    const std::string text = lowered(line);
    if (text.find("hash") == std::string::npos && text.find("threads") == std::string::npos) {
        return false;
    }
    long long run = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            run = ++digits > 6 ? 1000000 : run * 10 + (c - '0');
            if (run > 4) {
                return true;
            }
        } else {
            run = 0;
            digits = 0;
        }
    }
    return false;
}

bool startsSearch(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && lowered(line.substr(first, 2)) == "go";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A small table: clearing the default one would take most of the time.
    EngineSession session(
        [](const std::string& reply) {
            if (reply.empty()) {
                std::fprintf(stderr, "fuzz_engine_session: an empty reply line\n");
                std::abort();
            }
        },
        1);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        if (asksForMuch(line)) {
            continue;
        }
        if (!session.command(line)) {
            break;
        }
        if (startsSearch(line)) {
            session.command("stop");
        }
    }
    return 0;
}
