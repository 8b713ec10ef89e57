#include "analysis/move_marks.h"

#include <algorithm>

#include "record/move_nag.h"
#include "strong/search.h"

namespace analysis {

namespace {

// The value lost is reported up to this; a win's value is far beyond it.
constexpr int kLossCap = 10000;
// Beyond four men either way the game is decided in all but name: between
// two such values the loss is no fault (a win thrown away still is).
constexpr int kDecidedValue = 400;

bool isWin(int value) {
    return value >= strong::kWinThreshold;
}

bool isLoss(int value) {
    return value <= -strong::kWinThreshold;
}

}  // namespace

int valueLost(int bestValue, int playedValue) {
    return std::clamp(bestValue - playedValue, 0, kLossCap);
}

MoveMark markOfMove(int bestValue, int playedValue) {
    if ((isWin(bestValue) && !isWin(playedValue)) || (!isLoss(bestValue) && isLoss(playedValue)))
        return MoveMark::Blunder;
    // Between two wins or two losses only the distance differs: no fault.
    if ((isWin(bestValue) && isWin(playedValue)) || (isLoss(bestValue) && isLoss(playedValue)))
        return MoveMark::NoMark;
    const int lost = valueLost(std::clamp(bestValue, -kDecidedValue, kDecidedValue),
                               std::clamp(playedValue, -kDecidedValue, kDecidedValue));
    if (lost >= kBlunderLoss)
        return MoveMark::Blunder;
    if (lost >= kMistakeLoss)
        return MoveMark::Mistake;
    if (lost >= kDubiousLoss)
        return MoveMark::Dubious;
    return MoveMark::NoMark;
}

bool onlyMove(int bestValue, int secondValue) {
    const MoveMark other = markOfMove(bestValue, secondValue);
    return other == MoveMark::Mistake || other == MoveMark::Blunder;
}

bool isFault(MoveMark mark) {
    return mark == MoveMark::Dubious || mark == MoveMark::Mistake || mark == MoveMark::Blunder;
}

std::string markText(MoveMark mark) {
    return std::string(suffixOfNag(nagOf(mark)));
}

MoveMark markOfNag(int nag) {
    return nag >= 1 && nag <= 6 ? static_cast<MoveMark>(nag) : MoveMark::NoMark;
}

int nagOf(MoveMark mark) {
    return static_cast<int>(mark);
}

std::optional<MoveMark> markOfSuffix(std::string_view suffix) {
    const int nag = nagOfSuffix(suffix);
    return nag == 0 ? std::nullopt : std::optional<MoveMark>(markOfNag(nag));
}

}  // namespace analysis
