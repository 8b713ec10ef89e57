/*
 * Finds positions where a sacrifice is the one good move, checks lines given as such, and grades
 * them. find turns away positions without a sacrifice, searches the root with and without its best
 * move, extends the line in playOut, searches the end position and grades the line with levelOf.
 * verify puts a given line through similar tests and explains a refusal. Both use the one search
 * object and clear it before their first search. Search values are for the side to move, so a
 * value taken with the defence to move is negated.
 */
#include "analysis/shot_finder.h"

#include <cstdlib>

#include "strong/endgame_probe.h"

namespace analysis {

namespace {

using board::Move;
using board::MoveList;
using board::Position;
using board::Rules;

constexpr std::size_t kTableMegabytes = 16;
// A later move of the solver within this much of its best is another way
// on, and the line is no single solution.
constexpr int kLaterMargin = 100;

int kingWorth(Rules rules) {
    return rules == Rules::Russian ? 250 : 150;
}

// Moves are compared by the position they lead to, so two capture routes with the same result
// count as one move.
bool sameMove(const Position& position, const Move& a, const Move& b) {
    return board::afterMove(position, a) == board::afterMove(position, b);
}

bool isLegal(const Position& position, Rules rules, const Move& move) {
    MoveList list;
    board::generateMoves(position, rules, list);
    for (const Move& m : list) {
        if (sameMove(position, m, move)) {
            return true;
        }
    }
    return false;
}

int moveCount(const Position& position, Rules rules) {
    MoveList list;
    board::generateMoves(position, rules, list);
    return list.count;
}

// The solver's material lead over the defence.
int lead(const Position& position, Rules rules, int solver) {
    return material(position, rules, solver) - material(position, rules, 1 - solver);
}

// True only for a win of the side the value is for; a loss is a large negative number and gives
// false.
bool isWin(int value) {
    return value >= strong::kWinThreshold;
}

}  // namespace

const char* levelName(ShotLevel level) {
    switch (level) {
        case ShotLevel::Easy:
            return "easy";
        case ShotLevel::Medium:
            return "medium";
        case ShotLevel::Hard:
            break;
    }
    return "hard";
}

std::optional<ShotLevel> levelFromName(const std::string& name) {
    for (ShotLevel level : {ShotLevel::Easy, ShotLevel::Medium, ShotLevel::Hard}) {
        if (name == levelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

// Two men and a king make 450 under Russian rules (200 + 250) and 350 otherwise.
int material(const Position& position, Rules rules, int side) {
    return 100 * board::countBits(position.men(side)) +
           kingWorth(rules) * board::countBits(position.kingsOf(side));
}

// After the move the opponent is to play, so hasCapture asks about the opponent's captures.
bool isSacrifice(const Position& position, Rules rules, const Move& move) {
    return !move.isCapture() && board::hasCapture(board::afterMove(position, move), rules);
}

bool offersSacrifice(const Position& position, Rules rules) {
    if (board::hasCapture(position, rules)) {
        return false;
    }
    MoveList list;
    board::generateMoves(position, rules, list, false);
    // A lone move must be turned away here: choose has nothing to compare it with and would leave
    // it marked unique.
    if (list.count < 2) {
        return false;
    }
    for (const Move& move : list) {
        if (isSacrifice(position, rules, move)) {
            return true;
        }
    }
    return false;
}

ShotLevel levelOf(const Position& position, Rules rules, const std::vector<Move>& line,
                  bool defenceChose) {
    int points = 0;
    Position at = position;
    for (std::size_t k = 0; k < line.size(); ++k) {
        // Even plies are the solver's. Three plies with one man given score 2, Easy; five plies
        // with a second sacrifice at index 2 score 3 + 1 = 4, Medium; a choice for the defence
        // makes that 5, Hard.
        if (k % 2 == 0) {
            ++points;
            if (k > 0 && isSacrifice(at, rules, line[k])) {
                ++points;
            }
        }
        at = board::afterMove(at, line[k]);
    }
    if (!line.empty()) {
        // The capture the defence must make first: two or more pieces given at once.
        const Position after = board::afterMove(position, line[0]);
        MoveList replies;
        board::generateMoves(after, rules, replies);
        int most = 0;
        for (const Move& reply : replies) {
            // The largest capture on offer counts, even if the reply in the line takes fewer.
            most = std::max(most, board::countBits(reply.captured));
        }
        points += most >= 2 ? 1 : 0;
    }
    points += defenceChose ? 1 : 0;
    return points <= 2 ? ShotLevel::Easy : points <= 4 ? ShotLevel::Medium : ShotLevel::Hard;
}

// learned is kept as a bare pointer and passed to each search, so it must outlive the finder.
ShotFinder::ShotFinder(const ShotSettings& settings, const strong::LearnedEvaluation* learned,
                       strong::EndgameProbe* probe)
    : settings_(settings), learned_(learned), search_(kTableMegabytes) {
    search_.setProbe(probe);
}

// The requests are built in this one place, so values compared with one another come from the same
// depth, node cap and evaluation.
strong::SearchResult ShotFinder::search(const Position& position, Rules rules,
                                        const std::vector<Move>& excluded) {
    strong::SearchRequest request;
    request.position = position;
    request.rules = rules;
    request.timeMs = 0;
    request.maxDepth = settings_.depth;
    request.maxNodes = settings_.maxNodes;
    request.varietyPlies = 0;
    request.learned = learned_;
    request.proving = true;
    request.excludedRootMoves = excluded;
    return search_.run(request);
}

ShotFinder::Choice ShotFinder::choose(const Position& position, Rules rules) {
    Choice choice;
    choice.best = search(position, rules);
    // With a single move, or no result from the second search, second stays at -kWin and unique
    // stays true.
    if (choice.best.hasMove && moveCount(position, rules) > 1) {
        const strong::SearchResult other = search(position, rules, {choice.best.move});
        if (other.hasMove) {
            choice.second = other.value;
            // With a margin of 150, a best of 180 needs the other at 30 or less. A win against a
            // value that is no win is unique whatever the gap.
            choice.unique = other.value <= choice.best.value - settings_.margin ||
                            (isWin(choice.best.value) && !isWin(other.value));
        }
    }
    return choice;
}

// Plays the line on from the shot's first move: the defence's best (or only)
// reply, the solver's best, until the defence is to move with nothing to
// capture and the solver a man up on the start, or without a move.
bool ShotFinder::playOut(Shot& shot, bool& defenceChose) {
    // The caller must have set the position, the rules and the first move. After false the line is
    // left partly extended, and the shot must be dropped.
    const Rules rules = shot.rules;
    const int solver = shot.position.toMove;
    const int startLead = lead(shot.position, rules, solver);
    Position at = board::afterMove(shot.position, shot.line[0]);
    defenceChose = false;
    while (static_cast<int>(shot.line.size()) < settings_.maxLinePlies) {
        if (at.toMove != solver) {
            if (!board::hasMove(at, rules)) {
                // A side that cannot move has lost, so no material gain is asked for.
                shot.winsGame = true;
                shot.gain = lead(at, rules, solver) - startLead;
                return true;
            }
            const int gain = lead(at, rules, solver) - startLead;
            // Material counts only when no capture is pending, or the man could be taken straight
            // back. Crowning counts too: under Russian rules it adds 150 (250 - 100).
            if (gain >= 100 && !board::hasCapture(at, rules)) {
                shot.gain = gain;
                return true;
            }
            Move reply;
            // A forced reply needs no search and does not set defenceChose.
            if (moveCount(at, rules) == 1) {
                MoveList list;
                board::generateMoves(at, rules, list);
                reply = list.moves[0];
            } else {
                const strong::SearchResult defence = search(at, rules);
                if (!defence.hasMove) {
                    return false;
                }
                reply = defence.move;
                defenceChose = true;
            }
            shot.line.push_back(reply);
            at = board::afterMove(at, reply);
        } else {
            const Choice choice = choose(at, rules);
            // Later moves pass with a smaller gap than the first. With a best of 300, a second of
            // 200 ends the attempt, while 190 goes on although a margin of 150 leaves unique
            // false.
            if (!choice.best.hasMove ||
                (!choice.unique && choice.second >= choice.best.value - kLaterMargin)) {
                return false;
            }
            shot.line.push_back(choice.best.move);
            at = board::afterMove(at, choice.best.move);
        }
    }
    return false;
}

std::optional<Shot> ShotFinder::find(const Position& position, Rules rules) {
    if (!offersSacrifice(position, rules)) {
        return std::nullopt;
    }
    search_.clear();
    const Choice root = choose(position, rules);
    // The limit on second refuses positions that are good without the shot: at 100, another move
    // worth 120 is too much even when the best one wins.
    if (!root.best.hasMove || !isSacrifice(position, rules, root.best.move) || !root.unique ||
        root.best.value < settings_.least || root.second > settings_.secondMost) {
        return std::nullopt;
    }
    Shot shot;
    shot.position = position;
    shot.rules = rules;
    shot.line.push_back(root.best.move);
    shot.value = root.best.value;
    shot.secondValue = root.second;
    bool defenceChose = false;
    if (!playOut(shot, defenceChose)) {
        return std::nullopt;
    }
    // The gain is kept: the position at the end is still won for the solver.
    Position end = position;
    for (const Move& move : shot.line) {
        end = board::afterMove(end, move);
    }
    if (!shot.winsGame) {
        const strong::SearchResult after = search(end, rules);
        // The defence is to move here: -95 for it is 95 for the solver, enough when least is 90.
        if (!after.hasMove || -after.value < settings_.least) {
            return std::nullopt;
        }
    }
    shot.level = levelOf(position, rules, shot.line, defenceChose);
    return shot;
}

bool ShotFinder::verify(const Position& position, Rules rules, const std::vector<Move>& line,
                        std::string& why) {
    // The solver moves first, so an odd length means it also moves last. The tests at the end rely
    // on the defence being to move there.
    if (line.empty() || line.size() % 2 == 0) {
        why = "the line does not end with the solver's move";
        return false;
    }
    Position at = position;
    // Moves after the first need only be legal; they are not compared with the search's choices.
    // The loop leaves at on the final position for the tests below.
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (!isLegal(at, rules, line[k])) {
            why = "move " + std::to_string(k + 1) + " of the line is not legal";
            return false;
        }
        at = board::afterMove(at, line[k]);
    }
    if (!isSacrifice(position, rules, line[0])) {
        why = "the first move gives nothing away";
        return false;
    }
    search_.clear();
    const Choice root = choose(position, rules);
    if (!root.best.hasMove || !sameMove(position, root.best.move, line[0])) {
        why = "the search prefers another first move";
        return false;
    }
    if (!root.unique || root.second > settings_.secondMost || root.best.value < settings_.least) {
        why = "the first move is not the only win (" + std::to_string(root.best.value) +
              " against " + std::to_string(root.second) + ")";
        return false;
    }
    const int solver = position.toMove;
    const int gain = lead(at, rules, solver) - lead(position, rules, solver);
    const bool noMove = !board::hasMove(at, rules);
    // A defence without a move has lost, so neither a man won nor a kept gain is then required.
    if (!noMove && (gain < 100 || board::hasCapture(at, rules))) {
        why = "the line ends without a man won (" + std::to_string(gain) + ")";
        return false;
    }
    if (!noMove) {
        const strong::SearchResult after = search(at, rules);
        if (!after.hasMove || -after.value < settings_.least) {
            why = "the gain is not kept (" + std::to_string(-after.value) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace analysis
