// The fast search (go2) against the exhaustive reference (go2Exhaustive): from
// the same position, at the same level and with rand() seeded alike, both
// must leave the same board, report the same root value and draw rand() the
// same number of times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/checkers.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "search/fast_search.h"
#include "support/test_support.h"

namespace {

using testing_support::Board;
using testing_support::place;
using testing_support::operator<<;
using testing_support::RecordingVisitor;
using testing_support::snapshot;

constexpr int MAN1 = Checkers::MAN1;
constexpr int KING1 = Checkers::KING1;
constexpr int KING2 = Checkers::KING2;
constexpr int MAN2 = Checkers::MAN2;

std::unique_ptr<Checkers> makeEngine(int rules) {
    if (rules == Checkers::RUSSIAN) {
        return std::make_unique<RCheckers>();
    }
    return std::make_unique<ECheckers>();
}

const char* rulesName(int rules) {
    return rules == Checkers::RUSSIAN ? "Russian" : "English";
}

// What a search left behind.
struct Outcome {
    Board board;
    int rootValue;
    int nextRand;  // the generator's next draw: equal only if both drew alike
    int depth;
    std::vector<std::string> undoList;
    std::vector<std::string> redoList;
};

enum class Search { Exhaustive, Fast, FastWith };

// Runs one search on a fresh engine loaded with `text`. FastWith uses the
// given FastSearch instead of go2()'s own.
Outcome runSearch(int rules, const std::string& text, int level, unsigned seed, Search search,
                  FastSearch* fast = nullptr) {
    std::unique_ptr<Checkers> engine = makeEngine(rules);
    EXPECT_TRUE(engine->fromString(text));
    engine->setSkill(static_cast<Checkers::GameSkill>(level));
    engine->undoList = {text};
    engine->redoList = {text, text};
    std::srand(seed);
    switch (search) {
        case Search::Exhaustive:
            engine->go2Exhaustive();
            break;
        case Search::Fast:
            engine->go2();
            break;
        case Search::FastWith:
            fast->play(*engine);
            break;
    }
    return {snapshot(*engine), engine->rootValue, std::rand(),
            engine->depth,     engine->undoList,  engine->redoList};
}

// Both searches from one position at one level; the description names the
// case in failure messages.
void expectSameOutcome(int rules, const std::string& text, int level, unsigned seed,
                       const std::string& description, FastSearch* fast = nullptr) {
    const Outcome reference = runSearch(rules, text, level, seed, Search::Exhaustive);
    const Outcome outcome = runSearch(rules, text, level, seed,
                                      fast != nullptr ? Search::FastWith : Search::Fast, fast);
    const std::string where = std::string(rulesName(rules)) + " level " + std::to_string(level) +
                              " " + description + ": " + text;
    EXPECT_EQ(outcome.board, reference.board) << where;
    EXPECT_EQ(outcome.rootValue, reference.rootValue) << where;
    EXPECT_EQ(outcome.nextRand, reference.nextRand) << where;
    EXPECT_EQ(outcome.depth, 0) << where;
    EXPECT_EQ(outcome.undoList, reference.undoList) << where;
    EXPECT_EQ(outcome.redoList, reference.redoList) << where;
}

// The positions side 2 can move to, as the generators hand them over (each
// capture route on its own, jumped pieces removed).
std::vector<Board> rootMoves(Checkers& engine) {
    RecordingVisitor recorder(engine);
    int resMax = 0;
    engine.depth = 1;
    engine.generateMoves2(resMax);
    engine.depth = 0;
    std::vector<Board> moves;
    for (const auto& move : recorder.moves) {
        Board board = move.board;
        if (move.capture) {
            for (int i : Checkers::kInterior) {
                if (board[i] == Checkers::BLOCKED) {
                    board[i] = Checkers::FREE;
                }
            }
        }
        moves.push_back(board);
    }
    return moves;
}

// Positions from random play from the start, side 2 to move in each: every
// ply plays a random generated move and turns the board for the other side.
std::vector<std::string> playedPositions(int rules, unsigned seed, int games, int maxPlies) {
    std::mt19937 random(seed);
    std::vector<std::string> positions;
    for (int game = 0; game < games; ++game) {
        std::unique_ptr<Checkers> engine = makeEngine(rules);
        const int plies = static_cast<int>(random() % (maxPlies + 1));
        for (int ply = 0; ply < plies; ++ply) {
            const std::vector<Board> moves = rootMoves(*engine);
            if (moves.empty()) {
                break;
            }
            const Board& chosen = moves[random() % moves.size()];
            std::copy(chosen.begin(), chosen.end(), engine->board);
            engine->fromString(engine->toString(true));
        }
        positions.push_back(engine->toString(false));
    }
    return positions;
}

// Endgames: a few kings and men of each side on random squares, men never on
// the row where they would already have been crowned.
std::vector<std::string> endgamePositions(int rules, unsigned seed, int count, int maxKings,
                                          int maxMen) {
    std::mt19937 random(seed);
    std::vector<std::string> positions;
    for (int k = 0; k < count; ++k) {
        std::unique_ptr<Checkers> engine = makeEngine(rules);
        place(*engine, {});
        auto put = [&](int code, int pieces, int first, int last) {
            for (int n = 0; n < pieces; ++n) {
                int square;
                do {
                    square = first + static_cast<int>(random() % (last - first + 1));
                } while (engine->item(square) != Checkers::FREE);
                engine->board[engine->internal(square)] = code;
            }
        };
        const int kings = 1 + static_cast<int>(random() % maxKings);
        put(KING2, kings, 0, 31);
        put(KING1, 1 + static_cast<int>(random() % maxKings), 0, 31);
        put(MAN2, static_cast<int>(random() % (maxMen + 1)), 0, 27);
        put(MAN1, static_cast<int>(random() % (maxMen + 1)), 4, 31);
        positions.push_back(engine->toString(false));
    }
    return positions;
}

class FastSearchRules : public ::testing::TestWithParam<int> {};

TEST_P(FastSearchRules, RandomGamesAtEveryQuickLevel) {
    const int rules = GetParam();
    unsigned seed = 1;
    for (const std::string& text : playedPositions(rules, 7, 24, 40)) {
        for (int level = 1; level <= 6; ++level) {
            expectSameOutcome(rules, text, level, ++seed, "played position");
        }
    }
}

TEST_P(FastSearchRules, EndgamesWithKings) {
    const int rules = GetParam();
    unsigned seed = 100;
    for (const std::string& text : endgamePositions(rules, 11, 12, 3, 2)) {
        for (int level = 1; level <= 6; ++level) {
            expectSameOutcome(rules, text, level, ++seed, "endgame");
        }
    }
}

// With one king a side and at most a man each the trees stay small enough for
// the exhaustive search at the deepest levels.
TEST_P(FastSearchRules, SparseEndgamesDeeper) {
    const int rules = GetParam();
    unsigned seed = 200;
    for (const std::string& text : endgamePositions(rules, 13, 8, 1, 1)) {
        // A Russian king's long moves make each level cost several times more.
        const int deepest = rules == Checkers::RUSSIAN ? 7 : 9;
        for (int level = 7; level <= deepest; ++level) {
            expectSameOutcome(rules, text, level, ++seed, "sparse endgame");
        }
    }
}

// A table of two entries and no room to collect moves: every node is searched
// straight from its generator and the table is overwritten all the time.
TEST_P(FastSearchRules, TinyTableAndNoMoveRoom) {
    const int rules = GetParam();
    FastSearch cramped(2, 0);
    FastSearch little(16, 24);
    unsigned seed = 300;
    for (const std::string& text : playedPositions(rules, 17, 8, 40)) {
        for (int level : {2, 5, 6}) {
            expectSameOutcome(rules, text, level, ++seed, "no room", &cramped);
            expectSameOutcome(rules, text, level, ++seed, "little room", &little);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, FastSearchRules,
                         ::testing::Values(Checkers::RUSSIAN, Checkers::ENGLISH),
                         [](const auto& info) { return std::string(rulesName(info.param)); });

// Positions with a property the search must get right, each checked first.
struct SpecialCase {
    const char* name;
    int rules;
    std::vector<std::pair<int, int>> pieces;
    enum Property { MustCapture, SingleMove, NoMove, TiedBest, DuplicateRoutes } property;
};

const SpecialCase kSpecialCases[] = {
    {"RussianManMustCaptureBackward",
     Checkers::RUSSIAN,
     {{17, MAN2}, {13, MAN1}, {2, MAN2}, {30, MAN1}, {31, MAN1}},
     SpecialCase::MustCapture},
    {"EnglishKingMustCapture",
     Checkers::ENGLISH,
     {{14, KING2}, {18, MAN1}, {1, MAN2}, {28, MAN1}},
     SpecialCase::MustCapture},
    {"RussianSingleCapture",
     Checkers::RUSSIAN,
     {{3, MAN2}, {7, MAN1}, {30, MAN1}},
     SpecialCase::SingleMove},
    {"EnglishSingleStep", Checkers::ENGLISH, {{3, MAN2}, {30, MAN1}}, SpecialCase::SingleMove},
    {"RussianBlockedMan",
     Checkers::RUSSIAN,
     {{24, MAN2}, {28, MAN1}, {29, MAN1}},
     SpecialCase::NoMove},
    {"EnglishBlockedMen",
     Checkers::ENGLISH,
     {{0, MAN2}, {4, MAN1}, {5, MAN1}, {9, MAN1}},
     SpecialCase::NoMove},
    {"RussianTiedQuietMoves",
     Checkers::RUSSIAN,
     {{1, MAN2}, {3, MAN2}, {30, MAN1}},
     SpecialCase::TiedBest},
    {"EnglishTiedQuietMoves",
     Checkers::ENGLISH,
     {{1, MAN2}, {3, MAN2}, {30, MAN1}},
     SpecialCase::TiedBest},
    // The man on 9 circles the four men either way round; the king on 15
    // takes three pieces.
    {"RussianCircleBothWaysRound",
     Checkers::RUSSIAN,
     {{9, MAN2},
      {13, MAN1},
      {14, MAN1},
      {21, MAN1},
      {22, MAN1},
      {0, KING1},
      {5, KING1},
      {15, KING2}},
     SpecialCase::DuplicateRoutes},
};

// Checks that the position really has the property the case is about.
void expectProperty(const SpecialCase& c, const std::string& text) {
    std::unique_ptr<Checkers> engine = makeEngine(c.rules);
    ASSERT_TRUE(engine->fromString(text));
    const std::vector<Board> moves = rootMoves(*engine);
    switch (c.property) {
        case SpecialCase::MustCapture:
            EXPECT_TRUE(engine->checkCapture2());
            EXPECT_TRUE(engine->checkMove2());
            break;
        case SpecialCase::SingleMove:
            EXPECT_EQ(moves.size(), 1u);
            break;
        case SpecialCase::NoMove:
            EXPECT_TRUE(moves.empty());
            break;
        case SpecialCase::TiedBest:
            engine->setSkill(Checkers::NOVICE);
            engine->go2Exhaustive();
            EXPECT_GE(engine->tieCount, 2);
            break;
        case SpecialCase::DuplicateRoutes: {
            bool duplicate = false;
            for (std::size_t i = 0; i < moves.size(); ++i) {
                for (std::size_t j = i + 1; j < moves.size(); ++j) {
                    duplicate = duplicate || moves[i] == moves[j];
                }
            }
            EXPECT_TRUE(duplicate);
            break;
        }
    }
}

class FastSearchSpecial : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(FastSearchSpecial, MatchesTheExhaustiveSearchAtEveryLevel) {
    const SpecialCase& c = GetParam();
    std::unique_ptr<Checkers> engine = makeEngine(c.rules);
    place(*engine, {});
    for (const auto& [square, code] : c.pieces) {
        engine->board[engine->internal(square)] = code;
    }
    const std::string text = engine->toString(false);
    expectProperty(c, text);
    for (int level = 0; level <= 8; ++level) {
        // Many seeds, so that ties meet the tie-break's draws in every order.
        for (unsigned seed = 1; seed <= 12; ++seed) {
            expectSameOutcome(c.rules, text, level, seed * 7919 + level, c.name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FastSearchSpecial, ::testing::ValuesIn(kSpecialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One table serves both rule sets in turn: a position whose value differs
// between them (a backward capture is Russian only) must not be answered from
// the other rule set's entries.
TEST(FastSearchTable, RuleSetsDoNotShareValues) {
    RCheckers russian;
    place(russian, {{17, MAN2}, {13, MAN1}, {8, MAN2}, {26, MAN1}, {31, KING1}, {0, KING2}});
    const std::string text = russian.toString(false);
    FastSearch shared;
    unsigned seed = 400;
    for (int round = 0; round < 2; ++round) {
        for (int rules : {Checkers::RUSSIAN, Checkers::ENGLISH}) {
            for (int level : {5, 6, 7}) {
                expectSameOutcome(rules, text, level, ++seed, "shared table", &shared);
            }
        }
    }
    const Outcome russianValue = runSearch(Checkers::RUSSIAN, text, 6, 1, Search::Exhaustive);
    const Outcome englishValue = runSearch(Checkers::ENGLISH, text, 6, 1, Search::Exhaustive);
    EXPECT_NE(russianValue.rootValue, englishValue.rootValue) << "the rule sets should differ here";
}

// Successive searches of one game reuse the table across levels and moves.
TEST(FastSearchTable, GameAgainstItselfStaysExact) {
    for (int rules : {Checkers::RUSSIAN, Checkers::ENGLISH}) {
        std::unique_ptr<Checkers> game = makeEngine(rules);
        unsigned seed = 500;
        for (int ply = 0; ply < 30 && !rootMoves(*game).empty(); ++ply) {
            const std::string text = game->toString(false);
            const int level = 2 + ply % 5;
            expectSameOutcome(rules, text, level, ++seed, "game ply " + std::to_string(ply));
            std::srand(seed);
            game->setSkill(static_cast<Checkers::GameSkill>(level));
            game->go2();
            game->fromString(game->toString(true));
        }
    }
}

// With a visitor installed the search hands it the root's moves and plays
// nothing, exactly as the exhaustive search does.
TEST(FastSearchVisitor, InstalledVisitorGetsTheRootMovesOnly) {
    RCheckers fast;
    RCheckers reference;
    for (Checkers* engine : {static_cast<Checkers*>(&fast), static_cast<Checkers*>(&reference)}) {
        engine->setSkill(Checkers::AVERAGE);
    }
    const Board before = snapshot(fast);
    RecordingVisitor fastMoves(fast);
    RecordingVisitor referenceMoves(reference);
    fast.go2();
    reference.go2Exhaustive();
    EXPECT_EQ(snapshot(fast), before);
    EXPECT_EQ(snapshot(reference), before);
    ASSERT_EQ(fastMoves.moves.size(), referenceMoves.moves.size());
    EXPECT_EQ(fastMoves.moves.size(), 7u);
    EXPECT_EQ(fast.rootValue, reference.rootValue);
    EXPECT_EQ(fast.depth, 0);
}

}  // namespace
