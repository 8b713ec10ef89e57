// A search value as a player reads it: men from White's side, or a win in so
// many moves, or a proven draw. The window words the kinds through its
// catalogue; `describe` is the tools' English, and the value comment is what
// PDN files carry after a move ("{+0.35}").
#ifndef CHECKERS_ENGINE_ANALYSIS_SHOWN_VALUE_H
#define CHECKERS_ENGINE_ANALYSIS_SHOWN_VALUE_H

#include <optional>
#include <string>
#include <string_view>

namespace analysis {

struct ShownValue {
    enum class Kind { Men, WhiteWins, BlackWins, Draw };
    Kind kind = Kind::Men;
    int centimen = 0;  // Men: hundredths of a man, positive when White stands better
    int moves = 0;     // WhiteWins, BlackWins: the moves of the winner to the win

    bool operator==(const ShownValue& other) const {
        return kind == other.kind && centimen == other.centimen && moves == other.moves;
    }
};

// `value` is the strong search's value for the side to move (hundredths of
// a man; a win in n plies is strong::kWin - n, a win the databases know
// lies below strong::kWinThreshold). A proven draw is one the
// endgame databases know; a plain 0 stays "0.00".
ShownValue shownValue(int value, bool whiteToMove, bool provenDraw = false);

// The value again for White, in the search's units: wins become large, for
// the graph and the value lost by a move.
int valueForWhite(const ShownValue& shown);

// "+0.35", "-1.20", "0.00" (the sign of the men always written but for zero).
std::string menText(int centimen);
// "+0.35", "White wins in 17", "Black wins in 3", "draw".
std::string describe(const ShownValue& shown);

// A PDN comment that is a value alone, "+0.35", "-1.2" or "0.00", spaces
// around allowed: its hundredths of a man for White. None for any other text.
std::optional<int> readValueComment(std::string_view comment);

}  // namespace analysis

#endif
