// The marks of annotated games: how much a move lost against the best one,
// as a player reads it, and the numeric annotations (NAGs) PDN writes them as.
#ifndef CHECKERS_ENGINE_ANALYSIS_MOVE_MARKS_H
#define CHECKERS_ENGINE_ANALYSIS_MOVE_MARKS_H

#include <optional>
#include <string>
#include <string_view>

namespace analysis {

// Each mark is the NAG that writes it ($1 "!" ... $6 "?!").
enum class MoveMark {
    NoMark = 0,
    Good = 1,         // "!": here the only move that keeps the value
    Mistake = 2,      // "?"
    Brilliant = 3,    // "!!", read only
    Blunder = 4,      // "??"
    Interesting = 5,  // "!?", read only
    Dubious = 6,      // "?!"
};

// The value lost, in hundredths of a man, from which a move is marked: 0.40
// is more than a search's values wander over a second in the opening, most
// of a man a real loss, a man and a half one that decides most games.
constexpr int kDubiousLoss = 40;
constexpr int kMistakeLoss = 70;
constexpr int kBlunderLoss = 150;

// The value a move lost: the best move's value less the move's, both for the
// side that moved in the search's units; never below 0, a win's value capped
// so that losses stay readable.
int valueLost(int bestValue, int playedValue);

// The mark of a move of value `playedValue` where the best move was worth
// `bestValue`: by the value lost, both values taken as at most four men
// either way, and "??" whatever the loss for a win thrown away or a draw
// turned into a loss.
MoveMark markOfMove(int bestValue, int playedValue);

// Whether the best move, worth `bestValue`, is the only one: the best of the
// others (`secondValue`) loses at least a mistake's worth against it.
bool onlyMove(int bestValue, int secondValue);

// Whether the mark says the move was a fault ("?!", "?", "??").
bool isFault(MoveMark mark);

// "!", "?", "!!", "??", "!?", "?!"; empty for NoMark.
std::string markText(MoveMark mark);
// The mark of a NAG number; NoMark for the numbers that are no move mark.
MoveMark markOfNag(int nag);
int nagOf(MoveMark mark);
// The mark of a move suffix as files write it ("??" after "22-18"); none
// for any other text.
std::optional<MoveMark> markOfSuffix(std::string_view suffix);

}  // namespace analysis

#endif
