// Arbitrary positions, far more crowded with kings and captures than play
// reaches: on each, every player move of both sides is tried and compared
// with the moves the search generates, and the computer's move is played by
// go2 and by the reference go2Exhaustive from the same seed, which must agree
// on the move, its value and the number of rand() draws.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "support/invariants.h"
#include "support/move_sets.h"
#include "support/test_support.h"

namespace {

struct Case {
    const Checkers& engine;
    std::string position;
};

[[noreturn]] void fault(const std::string& what, const Case& c) {
    std::fprintf(stderr, "fuzz_positions: %s\n  %s rules, depth %d, position %s\n", what.c_str(),
                 c.engine.type() == Checkers::RUSSIAN ? "Russian" : "English", c.engine.maxDepth,
                 c.position.c_str());
    std::abort();
}

// Half the squares empty, the rest any piece; a man on its crowning row is
// made a king there, as it would have been.
int codeOf(int square, std::uint8_t byte) {
    static const int kCodes[8] = {Checkers::FREE, Checkers::FREE,  Checkers::FREE,  Checkers::FREE,
                                  Checkers::MAN1, Checkers::KING1, Checkers::KING2, Checkers::MAN2};
    const int code = kCodes[byte % 8];
    if (code == Checkers::MAN1 && square < 4) {
        return Checkers::KING1;
    }
    if (code == Checkers::MAN2 && square >= 28) {
        return Checkers::KING2;
    }
    return code;
}

// The deepest search, two plies at least and four at most, whose tree stays
// small enough for the reference search, judged by the moves of both sides.
int affordableDepth(std::size_t side2Moves, std::size_t side1Moves) {
    constexpr double kMaxLeaves = 20000;
    const double b2 = side2Moves > 0 ? static_cast<double>(side2Moves) : 1;
    const double b1 = side1Moves > 0 ? static_cast<double>(side1Moves) : 1;
    // Replies are not known before the search; the side's own count stands in.
    double leaves = b2 * b1;
    int depth = 2;
    while (depth < 4) {
        leaves *= depth % 2 == 0 ? b2 : b1;
        if (leaves > kMaxLeaves) {
            break;
        }
        ++depth;
    }
    return depth;
}

void fuzzOne(Checkers& engine, Checkers& reference, const std::uint8_t* data, std::size_t size) {
    testing_support::Pieces pieces;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        pieces.emplace_back(s, codeOf(s, static_cast<std::size_t>(s) + 1 < size ? data[s + 1] : 0));
    }
    testing_support::place(engine, pieces);
    engine.undoList.clear();
    engine.redoList.clear();
    const Case c{engine, engine.toString(false)};
    std::string broken = invariants::checkPosition(engine);
    if (!broken.empty()) {
        fault(broken, c);
    }

    std::vector<move_sets::Move> moves;
    std::vector<move_sets::Move> generated[3];
    for (int side : {1, 2}) {
        broken = move_sets::checkAgreement(engine, side, moves, generated[side]);
        if (!broken.empty()) {
            fault(broken, c);
        }
    }

    const unsigned seed = size > 33 ? data[33] : 0;
    engine.setSkill(static_cast<Checkers::GameSkill>(
        affordableDepth(generated[2].size(), generated[1].size())));
    reference.setSkill(static_cast<Checkers::GameSkill>(engine.maxDepth));
    testing_support::place(reference, testing_support::snapshot(engine));

    std::srand(seed);
    reference.go2Exhaustive();
    const int referenceDraw = std::rand();
    const invariants::EngineState before = invariants::capture(engine);
    std::srand(seed);
    engine.go2();
    const int draw = std::rand();

    broken = invariants::checkStep(before, engine, invariants::Step::ComputerMove);
    if (!broken.empty()) {
        fault(broken, c);
    }
    if (testing_support::snapshot(engine) != testing_support::snapshot(reference)) {
        fault("go2 and go2Exhaustive played different moves from the same seed", c);
    }
    if (engine.rootValue != reference.rootValue) {
        fault("go2 found the value " + std::to_string(engine.rootValue) + ", go2Exhaustive " +
                  std::to_string(reference.rootValue),
              c);
    }
    if (draw != referenceDraw) {
        fault("go2 and go2Exhaustive drew rand() a different number of times", c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RCheckers russian;
    static RCheckers russianReference;
    static ECheckers english;
    static ECheckers englishReference;
    const bool isRussian = size == 0 || data[0] % 2 == 0;
    if (isRussian) {
        fuzzOne(russian, russianReference, data, size);
    } else {
        fuzzOne(english, englishReference, data, size);
    }
    return 0;
}
