/*
 * Turns a search value for the side to move into what a player reads, and back into a number or
 * text. shownValue first settles proven draws, then flips the value to White's side and sorts it
 * by size into search wins, database wins and plain material. valueForWhite and describe work from
 * that result, while readValueComment parses the signed decimal form that menText writes.
 */
#include "analysis/shown_value.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "strong/search.h"

namespace analysis {

namespace {

// The search's values of positions won by the endgame databases lie between
// this and its own wins.
constexpr int kDatabaseWins = strong::kWinThreshold - 1000;

}  // namespace

ShownValue shownValue(int value, bool whiteToMove, bool provenDraw) {
    if (provenDraw)
        return {ShownValue::Kind::Draw, 0, 0};
    const int forWhite = whiteToMove ? value : -value;
    const int magnitude = std::abs(forWhite);
    const auto winner = forWhite > 0 ? ShownValue::Kind::WhiteWins : ShownValue::Kind::BlackWins;
    if (magnitude >= strong::kWinThreshold) {
        // Plies become the winner's own moves by rounding up: 5 plies with the winner to move are
        // 3 moves, and 4 plies with the loser to move are 2.
        const int plies = strong::kWin - magnitude;
        return {winner, 0, (plies + 1) / 2};
    }
    if (magnitude >= kDatabaseWins) {
        // The databases' wins count the plies to the capture or crowning
        // that keeps the win, below the search's own wins.
        const int plies = strong::kWinThreshold - 1 - magnitude;
        return {winner, 0, (plies + 1) / 2};
    }
    return {ShownValue::Kind::Men, forWhite, 0};
}

int valueForWhite(const ShownValue& shown) {
    switch (shown.kind) {
        case ShownValue::Kind::WhiteWins:
            // Two units a move keep quicker wins larger: a win in 3 gives the threshold less 6, a
            // win in 10 the threshold less 20. Search and database wins share this scale.
            return strong::kWinThreshold - 2 * shown.moves;
        case ShownValue::Kind::BlackWins:
            return -(strong::kWinThreshold - 2 * shown.moves);
        case ShownValue::Kind::Draw:
            return 0;
        case ShownValue::Kind::Men:
            break;
    }
    return shown.centimen;
}

std::string menText(int centimen) {
    // The sign is written separately because -35 / 100 is 0 and would lose it; -35 comes out as
    // "-0.35".
    const int magnitude = std::abs(centimen);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%02d",
                  centimen > 0   ? "+"
                  : centimen < 0 ? "-"
                                 : "",
                  magnitude / 100, magnitude % 100);
    return text;
}

std::string describe(const ShownValue& shown) {
    switch (shown.kind) {
        case ShownValue::Kind::WhiteWins:
            return "White wins in " + std::to_string(shown.moves);
        case ShownValue::Kind::BlackWins:
            return "Black wins in " + std::to_string(shown.moves);
        case ShownValue::Kind::Draw:
            return "draw";
        case ShownValue::Kind::Men:
            break;
    }
    return menText(shown.centimen);
}

std::optional<int> readValueComment(std::string_view comment) {
    std::size_t at = 0;
    // The cast to unsigned char is needed because isspace is undefined for negative values other
    // than EOF.
    auto skipSpaces = [&] {
        while (at < comment.size() && std::isspace(static_cast<unsigned char>(comment[at])))
            ++at;
    };
    skipSpaces();
    int sign = 1;
    if (at < comment.size() && (comment[at] == '+' || comment[at] == '-')) {
        sign = comment[at] == '-' ? -1 : 1;
        ++at;
    }
    long whole = 0;
    int digits = 0;
    // At most four digits are taken, which bounds the result; a fifth then stands where the point
    // must be, and the comment is refused.
    while (at < comment.size() && std::isdigit(static_cast<unsigned char>(comment[at])) &&
           digits < 4) {
        whole = whole * 10 + (comment[at++] - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // The point is required: a bare number is some other note.
    if (at == comment.size() || comment[at] != '.')
        return std::nullopt;
    ++at;
    int hundredths = 0;
    {
        int places = 0;
        while (at < comment.size() && std::isdigit(static_cast<unsigned char>(comment[at]))) {
            // Places beyond the second are read but dropped, so "0.359" gives 35. A single place
            // is scaled up below: "-1.2" gives -120.
            if (places < 2)
                hundredths = hundredths * 10 + (comment[at] - '0');
            ++places;
            ++at;
        }
        if (places == 0)
            return std::nullopt;
        if (places == 1)
            hundredths *= 10;
    }
    skipSpaces();
    // Text left over after the number makes this an ordinary note, not a value.
    if (at != comment.size())
        return std::nullopt;
    return sign * static_cast<int>(whole * 100 + hundredths);
}

}  // namespace analysis
