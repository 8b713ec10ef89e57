// Arbitrary bytes as a script of actions on an engine: moves of either side
// entered as square pairs (off-board numbers included), undo, redo, computer
// moves at depths 1 to 4 and new games under either rules. Every action is
// checked against the invariants; the first broken one aborts with the script
// so far.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_script.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "rules/rules.h"
#include "support/invariants.h"

namespace {

using invariants::Step;

// Most bytes name a square; the top 32 values name numbers a broken caller
// might pass instead.
int squareOf(std::uint8_t byte) {
    static const int kOffBoard[32] = {
        -1,   32,      33,      -2,          53,          54,          63,          64,
        -5,   -6,      -11,     -32,         100,         127,         128,         255,
        256,  1000,    -1000,   65535,       65536,       -65536,      1 << 20,     -(1 << 20),
        1023, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, INT_MAX / 2, INT_MIN / 2, 31 + 32,
    };
    return byte < 224 ? byte % Checkers::kSquares : kOffBoard[byte - 224];
}

std::unique_ptr<Checkers> newEngine(bool russian) {
    std::unique_ptr<Checkers> engine =
        makeEngine(russian ? board::Rules::Russian : board::Rules::English);
    // Building an engine seeds rand() with the time; a script must replay alike.
    std::srand(1);
    return engine;
}

class Run {
  public:
    explicit Run(bool russian) : engine_(newEngine(russian)) {}
    void step(Script& script);

  private:
    void check(const invariants::EngineState& before, Step step);
    bool tryMove(int side, int from, int to, const invariants::EngineState& before);
    void firstLegalMove(int side, int start);

    std::unique_ptr<Checkers> engine_;
    std::string log_;
};

void Run::check(const invariants::EngineState& before, Step step) {
    const std::string broken = invariants::checkStep(before, *engine_, step);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_actions: %s\nactions:%s\n", broken.c_str(), log_.c_str());
        std::abort();
    }
}

bool Run::tryMove(int side, int from, int to, const invariants::EngineState& before) {
    const bool moved = side == 1 ? engine_->go1(from, to) : engine_->go2_human(from, to);
    check(before, moved ? (side == 1 ? Step::Side1Move : Step::Side2Move) : Step::Refused);
    return moved;
}

// The first pair of squares, counting from `start`, that the side may move
// between: a way for a short script to get deep into a game. Only squares
// that hold one of the side's pieces are tried as the start (the other
// actions try the rest); every refusal must leave the engine as it was.
void Run::firstLegalMove(int side, int start) {
    const auto before = invariants::capture(*engine_);
    const int pairs = Checkers::kSquares * Checkers::kSquares;
    for (int k = 0; k < pairs; ++k) {
        const int pair = (start + k) % pairs;
        const int from = pair / Checkers::kSquares;
        const int to = pair % Checkers::kSquares;
        const int code = engine_->item(from);
        const bool own = side == 1 ? invariants::isSide1(code) : invariants::isSide2(code);
        if (own && tryMove(side, from, to, before)) {
            log_ += " [" + std::to_string(from) + "->" + std::to_string(to) + "]";
            return;
        }
    }
}

void Run::step(Script& script) {
    const std::uint8_t op = script.next() % 10;
    switch (op) {
        case 0:
        case 1:
        case 2: {
            const int side = op == 2 ? 2 : 1;
            const int from = squareOf(script.next());
            const int to = squareOf(script.next());
            log_ += std::string(side == 1 ? " go1(" : " go2_human(") + std::to_string(from) + "," +
                    std::to_string(to) + ")";
            tryMove(side, from, to, invariants::capture(*engine_));
            break;
        }
        case 3:
        case 4: {
            const int side = op == 3 ? 1 : 2;
            const int start = script.next() * 4 + script.next() % 4;
            log_ += std::string(" legal") + (side == 1 ? "1" : "2") + "@" + std::to_string(start);
            firstLegalMove(side, start);
            break;
        }
        case 5: {
            log_ += " undo";
            const auto before = invariants::capture(*engine_);
            engine_->undo();
            check(before, Step::Undo);
            break;
        }
        case 6: {
            log_ += " redo";
            const auto before = invariants::capture(*engine_);
            engine_->redo();
            check(before, Step::Redo);
            break;
        }
        case 7:
        case 8: {
            const int depth = 1 + script.next() % 4;
            log_ += " go2@" + std::to_string(depth);
            engine_->setSkill(static_cast<Checkers::GameSkill>(depth));
            const auto before = invariants::capture(*engine_);
            engine_->go2();
            check(before, Step::ComputerMove);
            break;
        }
        default: {
            const bool russian = script.next() % 2 == 0;
            log_ += russian ? " new(Russian)" : " new(English)";
            const invariants::EngineState none{};
            engine_ = newEngine(russian);
            check(none, Step::NewGame);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    Run run(script.next() % 2 == 0);
    while (!script.done()) {
        run.step(script);
    }
    return 0;
}
