// Arbitrary bytes as a position text, under both rule sets: fromString either
// refuses them and leaves the engine exactly as it was, or loads a whole
// position, one whose text the engine writes back with the same 32 codes.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "support/invariants.h"
#include "support/test_support.h"

namespace {

[[noreturn]] void fault(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "fuzz_position_text: %s\n  text (%zu bytes): \"", what.c_str(),
                 text.size());
    for (unsigned char c : text) {
        if (std::isprint(c) && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", c);
        }
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The numbers in a text as formatted extraction reads them: blanks skipped,
// then an optional sign and at least one digit, until the text ends; false
// when something else stands in the way.
bool numbersOf(const std::string& text, std::vector<long long>& numbers) {
    numbers.clear();
    std::size_t k = 0;
    for (;;) {
        while (k < text.size() && isBlank(static_cast<unsigned char>(text[k]))) {
            ++k;
        }
        if (k == text.size()) {
            return true;
        }
        const bool negative = text[k] == '-';
        if (text[k] == '+' || text[k] == '-') {
            ++k;
        }
        if (k == text.size() || !std::isdigit(static_cast<unsigned char>(text[k]))) {
            return false;
        }
        long long value = 0;
        for (; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k) {
            value = value < 1000000 ? value * 10 + (text[k] - '0') : value;
        }
        numbers.push_back(negative ? -value : value);
    }
}

// Exactly the form toString writes: 32 codes of a position, each with a tab.
bool isWrittenForm(const std::string& text) {
    if (text.size() != 2 * Checkers::kSquares) {
        return false;
    }
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const char code = text[2 * s];
        if (code < '1' || code > '5' || text[2 * s + 1] != '\t') {
            return false;
        }
    }
    return true;
}

// The loaded board on its own: border untouched, a piece code or FREE on every
// playable square. Whether a text may put a man on its crowning row is a
// question of its own (a disabled test in the unit tests).
std::string checkLoadedBoard(const Checkers& engine, const std::vector<long long>& numbers) {
    const testing_support::Board board = testing_support::snapshot(engine);
    for (int i = 0; i < Checkers::kBoardSize; ++i) {
        if (!invariants::isPlayable(i) && board[i] != Checkers::BLOCKED) {
            return "the border entry " + std::to_string(i) + " was overwritten";
        }
    }
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const int code = engine.item(s);
        if (code < Checkers::MAN1 || code > Checkers::MAN2) {
            return "square " + std::to_string(s) + " holds the code " + std::to_string(code);
        }
        if (code != numbers[s]) {
            return "square " + std::to_string(s) + " holds " + std::to_string(code) +
                   " but the text says " + std::to_string(numbers[s]);
        }
    }
    return {};
}

// Something other than the initial position to load over, so that a refusal
// that touches the board shows.
void setBase(Checkers& engine) {
    static const char* const kBase =
        "3\t4\t3\t5\t3\t3\t5\t3\t3\t1\t3\t3\t3\t3\t3\t3\t2\t3\t3\t3\t3\t3\t1\t3\t1\t3\t3\t3\t3"
        "\t3\t3\t3\t";
    engine.fromString(kBase);
    engine.undoList.assign(1, kBase);
    engine.redoList.clear();
}

void fuzzOne(Checkers& engine, const std::string& text) {
    setBase(engine);
    const invariants::EngineState before = invariants::capture(engine);
    if (!engine.fromString(text)) {
        const std::string broken = invariants::checkStep(before, engine, invariants::Step::Refused);
        if (!broken.empty()) {
            fault(broken, text);
        }
        if (isWrittenForm(text)) {
            fault("refused a text in the form the engine writes", text);
        }
        return;
    }
    std::vector<long long> numbers;
    if (!numbersOf(text, numbers) || numbers.size() != Checkers::kSquares) {
        fault("accepted a text that is not 32 numbers", text);
    }
    std::string broken = checkLoadedBoard(engine, numbers);
    if (!broken.empty()) {
        fault(broken, text);
    }
    if (engine.undoList != before.undoList || engine.redoList != before.redoList) {
        fault("loading a position changed the history", text);
    }
    const testing_support::Board loaded = testing_support::snapshot(engine);
    const std::string written = engine.toString(false);
    if (!isWrittenForm(written) || !engine.fromString(written) ||
        testing_support::snapshot(engine) != loaded) {
        fault("the loaded position does not come back through its own text", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RCheckers russian;
    static ECheckers english;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzOne(russian, text);
    fuzzOne(english, text);
    return 0;
}
