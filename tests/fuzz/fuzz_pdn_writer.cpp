// Arbitrary bytes as the choices of a random legal game and of how each move
// is written: '-', 'x' or ':' between squares, full or partial capture paths,
// numeric squares in Russian games, move numbers or none, "1..." numbers,
// comments and annotations between moves. The text must replay to the very
// same game.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "record/game_record.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "record/pdn.h"
#include "record/record_text.h"
#include "rules/rules.h"

namespace {

// Builds a game and its PDN text side by side from the input bytes, then reads the text back and
// compares. Each ply picks a legal move, writes it in a chosen style and stores the position it
// leads to; the replay must reach the same positions in the same order. All decisions draw from
// one Choices object, which hands out bytes in order and gives 0 once they run out, so the order
// of the draws decides what an input means, and a ply begun on the last byte still completes.
class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void fault(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "fuzz_pdn_writer: %s\n  text: \"%s\"\n", what.c_str(),
                 printable(text).c_str());
    std::abort();
}

std::string square(int s, const Layout& layout, bool numeric) {
    return numeric ? std::to_string(squareNumber(s, layout)) : squareName(s, layout);
}

// The move with some of its landing squares, as the choices say.
std::string written(const LegalMove& move, const Layout& layout, Choices& choices) {
    // Bit 0 asks for numeric squares, which rules other than Russian use in any case, and bits 1
    // and 2 pick the separator: a style of 5 gives numbers and ':'.
    const unsigned style = choices.next();
    const bool numeric = layout.rules != board::Rules::Russian || (style & 1) != 0;
    const char separators[] = {'-', 'x', ':', 'X'};
    const char separator = separators[(style >> 1) & 3];
    std::string text = square(move.from, layout, numeric);
    const unsigned keep = choices.next();
    for (std::size_t k = 0; k < move.path.size(); ++k) {
        const bool last = k + 1 == move.path.size();
        // The destination is written whatever the bits say. With keep at 5 and four landings, the
        // first and third are kept by their bits, the second is dropped and the fourth stays as
        // the last.
        if (last || (keep >> (k % 8) & 1) != 0) {
            text += separator + square(move.path[k], layout, numeric);
        }
    }
    return text;
}

// The text names `move` (or one with the same effect): else the full path.
std::string unambiguous(const LegalMove& move, const std::vector<LegalMove>& all,
                        const Layout& layout, Choices& choices) {
    const std::string text = written(move, layout, choices);
    const int found = findMove(text, all, layout);
    // Positions are compared, not indexes, because a shortened path may match another capture that
    // ends in the same position, and the replay is judged by positions alone.
    if (found >= 0 && all[static_cast<std::size_t>(found)].after == move.after) {
        return text;
    }
    std::string full = squareName(move.from, layout);
    for (int landing : move.path) {
        full += (move.isCapture() ? "x" : "-") + squareName(landing, layout);
    }
    return full;
}

// Every entry ends in a space or a line break, which keeps the next move apart from it; the ';'
// comment needs its line break, or it would swallow the moves that follow.
const char* const kBetween[] = {" ",   "\n",   " {a note} ", " $1 ",       "! ",
                                "?! ", "\r\n", " ; c\n",     " (1. 9-13) "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    const unsigned setup = choices.next();
    const board::Rules rules = (setup & 1) != 0 ? board::Rules::Russian : board::Rules::English;
    const Layout layout = layoutFor(rules, (setup & 2) != 0);
    const bool numbered = (setup & 4) != 0;
    std::unique_ptr<Checkers> engine = makeEngine(rules);
    GameRecord record(layout);
    bool side1 = record.side1ToMove();
    std::string text = "[GameType \"" + std::to_string(gameTypeOf(rules)) + "\"]\n";
    std::vector<board::Position> after;
    for (int ply = 0; ply < 300 && !choices.empty(); ++ply) {
        const std::vector<LegalMove> moves = legalMoves(*engine, side1);
        if (moves.empty()) {
            break;
        }
        const LegalMove& move = moves[choices.next() % moves.size()];
        // Numbers go before the even plies only, counted from 0: ply 4 is written as move 3. The
        // byte for the space after the dot is drawn only here.
        if (numbered && ply % 2 == 0) {
            text += std::to_string(ply / 2 + 1) + ((choices.next() & 1) != 0 ? ". " : ".");
        }
        text += unambiguous(move, moves, layout, choices);
        text += kBetween[choices.next() % (sizeof kBetween / sizeof kBetween[0])];
        after.push_back(move.after);
        // The engine must hold the new position and the side must change before the next round,
        // since legalMoves works from both.
        board::toEngine(move.after, *engine);
        side1 = !side1;
    }
    text += "*\n";

    std::vector<PdnGame> games;
    ReadingError error;
    if (!parsePdn(text, games, error) || games.size() != 1) {
        fault("the written game does not read as one game: " + describe(error), text);
    }
    GameRecord read;
    const ReplayOutcome outcome = replayGame(games.front(), layout, read);
    if (!outcome.ok) {
        fault("the written game does not replay: " + describe(outcome.error), text);
    }
    // Equal lengths are established first, so the loop below can index the plies read by the
    // positions stored.
    if (read.cursor() != static_cast<int>(after.size())) {
        fault("the written game replays to another length", text);
    }
    for (std::size_t p = 0; p < after.size(); ++p) {
        if (read.plies()[p].move.after != after[p]) {
            fault("ply " + std::to_string(p + 1) + " replays to another position", text);
        }
    }
    return 0;
}
