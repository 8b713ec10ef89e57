/*
 * Picks out of an analysed game the marked moves of the chosen side and words each for display.
 * mistake_sides() settles whose moves count, and find_mistakes() walks the analysis and the record
 * side by side, using the same ply index for both. For each move kept it rebuilds the position
 * before the ply, because the notation of the better move and of the lines is written from a
 * position.
 */
#include "controller/mistakes.h"

#include <algorithm>

#include "analysis/game_annotation.h"
#include "i18n/translate.h"
#include "record/notation.h"
#include "rules/rules.h"

MistakeSides mistake_sides(bool againstComputer, const GameHeader& header,
                           const std::string& personName) {
    if (againstComputer) {
        return MistakeSides::Side1;
    }
    // An empty name is passed over because it would match an empty tag.
    if (!personName.empty()) {
        const bool white = header.tag("White") == personName;
        const bool black = header.tag("Black") == personName;
        // One tag alone must match. A name in both tags, or in neither, does not tell the colours
        // apart and falls through to Both.
        if (white != black) {
            return white ? MistakeSides::White : MistakeSides::Black;
        }
    }
    return MistakeSides::Both;
}

namespace {

// Side1 goes by the side that moved, whichever colour it has; White and Black go by colour,
// whichever side played it.
bool counts(MistakeSides sides, bool side1, bool white) {
    switch (sides) {
        case MistakeSides::Side1:
            return side1;
        case MistakeSides::White:
            return white;
        case MistakeSides::Black:
            return !white;
        case MistakeSides::Both:
            break;
    }
    return true;
}

// The move number of a ply as the move list writes it.
std::string number_of(const GameRecord& record, int ply) {
    const Layout& layout = record.layout();
    const bool firstIsWhite = record.side1First() == layout.side1IsWhite;
    // A game begun by the colour that moves second by the rules is shifted by one ply. Then ply 0
    // gives 1 + 1/2 = 1 and an odd sum, "1...", and ply 1 gives "2.". Without the shift ply 22
    // gives "12." and ply 23 "12...".
    const int offset = firstIsWhite == whiteMovesFirst(layout.rules) ? 0 : 1;
    const int number = 1 + (ply + offset) / 2;
    return std::to_string(number) + ((ply + offset) % 2 == 0 ? "." : "...");
}

board::Position before_ply(const GameRecord& record, int ply) {
    board::Position position = record.positionAfter(ply);
    // The turn is set from the record, so that the lines start with the side that played this ply.
    position.toMove = record.side1ToMoveAfter(ply) ? board::kSide1 : board::kSide2;
    return position;
}

}  // namespace

std::vector<Mistake> find_mistakes(const GameRecord& record, const analysis::GameAnalysis& result,
                                   MistakeSides sides) {
    std::vector<Mistake> mistakes;
    const Layout& layout = record.layout();
    // Stops at the shorter of the two: moves not analysed and moves taken back beyond the cursor
    // are left out.
    const int plies = std::min<int>(static_cast<int>(result.moves.size()), record.cursor());
    for (int ply = 0; ply < plies; ++ply) {
        const analysis::MoveAnalysis& move = result.moves[static_cast<std::size_t>(ply)];
        const Ply& played = record.plies()[static_cast<std::size_t>(ply)];
        // A marked move without a best move is skipped, as there would be nothing to offer in its
        // place.
        if ((move.mark != analysis::MoveMark::Mistake &&
             move.mark != analysis::MoveMark::Blunder) ||
            !move.hasBest || !counts(sides, played.side1, move.whiteMoved)) {
            continue;
        }
        const board::Position before = before_ply(record, ply);
        Mistake mistake;
        mistake.ply = ply;
        mistake.mark = move.mark;
        mistake.white = move.whiteMoved;
        mistake.number = number_of(record, ply);
        mistake.played = played.text;
        mistake.better = analysis::lineText(before, layout.rules, {move.best}, layout);
        mistake.betterLine = analysis::lineText(before, layout.rules, move.bestLine, layout);
        // The refutation begins with the opponent's reply, so it is written from the position
        // after the move played, while the two better texts start from the one before it.
        mistake.refutation = analysis::lineText(board::afterMove(before, move.played), layout.rules,
                                                move.refutation, layout);
        mistake.loss = move.loss;
        mistakes.push_back(mistake);
    }
    return mistakes;
}

std::string mistake_line(const Mistake& mistake) {
    return format_text(_("%s %s%s  better %s"), mistake.number.c_str(), mistake.played.c_str(),
                       analysis::markText(mistake.mark).c_str(), mistake.better.c_str());
}
