/*
 * Remembers solved problems as one sorted set of names per rule set, and turns a set into a single
 * text and back. Marking and reading pass the same name test, so what `text` writes, `read` takes
 * back whole.
 */
#include "controller/problem_progress.h"

#include <cctype>

namespace {

// A name the file can keep: printable, on one line, not too long.
bool keepable(const std::string& name) {
    if (name.empty() || name.size() > 200) {
        return false;
    }
    for (char c : name) {
        // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
        // characters; a ';' would split the name in two on reading.
        if (static_cast<unsigned char>(c) < 0x20 || c == ';') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ProblemProgress::solved(board::Rules rules, const std::string& name) const {
    return of(rules).count(name) > 0;
}

bool ProblemProgress::mark_solved(board::Rules rules, const std::string& name) {
    return keepable(name) && of(rules).insert(name).second;
}

int ProblemProgress::solved_count(board::Rules rules) const {
    return static_cast<int>(of(rules).size());
}

std::string ProblemProgress::text(board::Rules rules) const {
    std::string out;
    for (const std::string& name : of(rules)) {
        out += name + ";";
    }
    return out;
}

void ProblemProgress::read(board::Rules rules, const std::string& text) {
    std::set<std::string>& names = of(rules);
    names.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(';', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string name = text.substr(at, end - at);
        if (keepable(name)) {
            names.insert(name);
        }
        // In "a;;b" the empty piece is refused and a and b are kept; a last name without ';'
        // counts too.
        at = end + 1;
    }
}
