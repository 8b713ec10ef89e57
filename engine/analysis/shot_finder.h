// Shots: positions where one move wins by force. The move gives material
// away (the opponent must capture it) and the combination that follows wins
// it back with at least a man more, or wins the game; no other move comes
// near it. The finder searches a position with the strong search, the best
// move and then the best with that move left out, and plays the line out
// (the solver's moves, the defence's best or forced replies) to where the
// gain is made.
//
// Levels of difficulty, from the line and how much of it is hidden:
//   points = the solver's moves in the line
//          + one for each sacrifice after the first
//          + one when the first move gives up two or more pieces at once
//          + one when the defence has a choice somewhere in the line
//   Easy: at most 2 points (a sacrifice and the capture that wins);
//   Medium: 3 or 4; Hard: 5 or more.
#ifndef CHECKERS_ENGINE_ANALYSIS_SHOT_FINDER_H
#define CHECKERS_ENGINE_ANALYSIS_SHOT_FINDER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "board/position.h"
#include "strong/search.h"

namespace strong {
class EndgameProbe;
class LearnedEvaluation;
}  // namespace strong

namespace analysis {

enum class ShotLevel { Easy = 1, Medium = 2, Hard = 3 };

// "easy", "medium", "hard", as the collection's Level tag writes them.
const char* levelName(ShotLevel level);
std::optional<ShotLevel> levelFromName(const std::string& name);

struct ShotSettings {
    // Every search of the finder: a fixed depth, capped by nodes, so that
    // the same position gives the same shot on any machine.
    int depth = 14;
    std::uint64_t maxNodes = 3000000;
    // The second best move is at least this much worse than the shot, and
    // worth no more than secondMost for the solver.
    int margin = 150;
    int secondMost = 100;
    // The shot is worth at least this much (and so is the position where the
    // line ends, searched again to the same depth).
    int least = 90;
    // A combination longer than this is not played out.
    int maxLinePlies = 15;
};

struct Shot {
    board::Position position;
    board::Rules rules = board::Rules::Russian;
    // The solver's move, the defence, ... ending with the solver's move that
    // makes the gain.
    std::vector<board::Move> line;
    int value = 0;        // the shot's value for the solver
    int secondValue = 0;  // the best other move's
    int gain = 0;         // material won in the line, hundredths of a man
    bool winsGame = false;
    ShotLevel level = ShotLevel::Easy;
};

// Material for a side: a man 100, a king as the rules value it.
int material(const board::Position& position, board::Rules rules, int side);

// Whether `move` gives material away: not a capture, and the opponent must
// capture after it.
bool isSacrifice(const board::Position& position, board::Rules rules, const board::Move& move);
// Whether the side to move has a sacrifice at all (a quick test before the
// searches): no capture of its own, and a move after which the opponent must
// capture.
bool offersSacrifice(const board::Position& position, board::Rules rules);

class ShotFinder {
  public:
    explicit ShotFinder(const ShotSettings& settings = {},
                        const strong::LearnedEvaluation* learned = nullptr,
                        strong::EndgameProbe* probe = nullptr);

    // The shot of the side to move, or none. Each call starts with a cleared
    // table, so the answer depends on the position alone.
    std::optional<Shot> find(const board::Position& position, board::Rules rules);

    // Checks a line given as a shot: every move legal, the first a
    // sacrifice and the search's only winning move, the gain made at its end
    // and kept. False with the reason.
    bool verify(const board::Position& position, board::Rules rules,
                const std::vector<board::Move>& line, std::string& why);

  private:
    strong::SearchResult search(const board::Position& position, board::Rules rules,
                                const std::vector<board::Move>& excluded = {});
    // The solver's best move and whether another comes close to it.
    struct Choice {
        strong::SearchResult best;
        int second = -strong::kWin;
        bool unique = true;
    };
    Choice choose(const board::Position& position, board::Rules rules);
    bool playOut(Shot& shot, bool& defenceChose);

    ShotSettings settings_;
    const strong::LearnedEvaluation* learned_;
    strong::Search search_;
};

// The level of a line (see the top of this file).
ShotLevel levelOf(const board::Position& position, board::Rules rules,
                  const std::vector<board::Move>& line, bool defenceChose);

}  // namespace analysis

#endif
