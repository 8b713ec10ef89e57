// Writes random legal games in PDN, for replay tests and figures:
// checkers-pdn-games GAMES SEED [russian|english|mixed] > file.pdn
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "record/game_record.h"
#include "record/legal_moves.h"
#include "rules/rules.h"
#include "support/random_game.h"

namespace {

// Whether the game gets one layout or the other is drawn from the same generator as the moves, so
// the order of these calls decides which game comes out.
std::string randomGame(board::Rules rules, std::mt19937& random, int number) {
    const Layout layout = layoutFor(rules, random() % 2 == 0);
    GameRecord record(layout);
    testing_support::playRandom(record, 200, random, true);
    PdnTags tags;
    tags.event = "Random game " + std::to_string(number);
    return record.toPdn(tags);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: checkers-pdn-games GAMES SEED [russian|english|mixed]\n", stderr);
        return 2;
    }
    const int games = std::atoi(argv[1]);
    // One generator runs through all the games: the same arguments give the same output, and game
    // n depends on the games before it.
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[2])));
    const std::string kind = argc > 3 ? argv[3] : "mixed";
    for (int n = 1; n <= games; ++n) {
        // Mixed output alternates, with game 1 English and game 2 Russian. A third argument that
        // is neither name counts as mixed.
        const board::Rules rules = kind == "russian"   ? board::Rules::Russian
                                   : kind == "english" ? board::Rules::English
                                   : n % 2 == 0        ? board::Rules::Russian
                                                       : board::Rules::English;
        std::fputs(randomGame(rules, random, n).c_str(), stdout);
        // Adds a line break between one game and the next.
        std::fputs("\n", stdout);
    }
    return 0;
}
