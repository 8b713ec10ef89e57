// A game record and its analysis: the game as the analysis reads it, the
// analysis written into the record's header (marks as NAGs, values as
// comments after the moves) and read back from a header of a game opened.
#ifndef CHECKERS_ENGINE_ANALYSIS_GAME_ANNOTATION_H
#define CHECKERS_ENGINE_ANALYSIS_GAME_ANNOTATION_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/game_analysis.h"
#include "analysis/move_marks.h"
#include "analysis/shown_value.h"
#include "record/game_header.h"
#include "record/game_record.h"

namespace analysis {

// The plies played of the record (up to its cursor).
GameLine gameLineOf(const GameRecord& record);

// Moves of the search in notation, from `start`, separated by spaces; the
// line ends at a move that is not legal where it stands.
std::string lineText(const board::Position& start, board::Rules rules,
                     const std::vector<board::Move>& line, const Layout& layout);

// The comment written after an analysed move: its value, and for a fault
// the better move with its value and the line that refutes the move played.
std::string annotationComment(const MoveAnalysis& move, const board::Position& before,
                              const Layout& layout);

// Writes the analysis into the header: each move's mark as its NAG (in
// place of a move mark there, other NAGs kept) and its annotation comment
// (in place of a value comment there, before any other comment).
void annotate(GameHeader& header, const GameAnalysis& analysis, const GameRecord& record);

// The value a comment begins with: a value alone ("+0.35", "White wins in
// 17", "draw"), or one followed by the notes annotationComment writes
// ("-1.50. Better ..."), or a value in men followed by any text. None else.
std::optional<ShownValue> commentValue(std::string_view comment);

// A comment without the value and notes an analysis wrote in it: the
// game's own note, kept when the game is annotated again.
std::string otherNote(std::string_view comment);

// An analysis's comment in its parts, for a front end to word in its
// language: the value, the better move with its value and the refutation
// after a fault, and the game's own note kept beside them. None for a
// comment that is not one an analysis wrote (nor a value alone).
struct Annotation {
    ShownValue value;
    std::string better;
    std::optional<ShownValue> betterValue;
    std::string refutation;
    std::string note;
};
std::optional<Annotation> readAnnotation(std::string_view comment);

// What a header says of each of the first `plies` moves.
struct MoveNote {
    MoveMark mark = MoveMark::NoMark;
    std::optional<ShownValue> value;
};
std::vector<MoveNote> notesOf(const GameHeader& header, int plies);

}  // namespace analysis

#endif
