/*
 * Turns an analysis into marks and comments in a game's header, and reads such comments back into
 * their parts. gameLineOf supplies the positions to analyse; annotate then writes the results,
 * while notesOf and readAnnotation go the other way. Both directions depend on the same separator
 * texts and on commentValue, which decides whether a comment begins with a value. otherNote uses
 * that to split off the game's own words, so that annotating again replaces the analysis's part
 * and keeps the rest. Header entries are keyed by ply from 1, analysis moves are indexed from 0.
 */
#include "analysis/game_annotation.h"

#include <algorithm>
#include <cctype>

#include "record/board_move.h"
#include "record/legal_moves.h"
#include "record/notation.h"

namespace analysis {

namespace {

// The record tells the side to move separately from the position, so it is set here on a copy.
board::Position withMover(board::Position position, bool side1ToMove) {
    position.toMove = side1ToMove ? board::kSide1 : board::kSide2;
    return position;
}

// What annotationComment writes after the value of a fault.
constexpr std::string_view kBetterNote = ". Better ";
// These texts are both written and searched for, so a changed spelling would stop comments saved
// earlier from being split into their parts.
constexpr std::string_view kRefutationNote = ". Refutation: ";

bool isMark(int nag) {
    return markOfNag(nag) != MoveMark::NoMark;
}

// The leading whole number of `text`, at most six digits; its length in `used`.
std::optional<int> leadingNumber(std::string_view text, std::size_t& used) {
    int number = 0;
    used = 0;
    // Six digits keep the number well inside an int: "1234567" gives 123456 with 6 used. The cast
    // matters because isdigit is undefined for negative char values.
    while (used < text.size() && used < 6 && std::isdigit(static_cast<unsigned char>(text[used])))
        number = number * 10 + (text[used++] - '0');
    return used == 0 ? std::nullopt : std::optional<int>(number);
}

// A value in words ("White wins in 17", "draw") and what follows it.
std::optional<ShownValue> wordedValue(std::string_view text, std::size_t& used) {
    // Only the prefix is tested, so "drawn" matches too; commentValue rejects it by looking at
    // what follows the used characters.
    if (text.substr(0, 4) == "draw") {
        used = 4;
        return ShownValue{ShownValue::Kind::Draw, 0, 0};
    }
    for (const auto& [words, kind] : {std::pair<std::string_view, ShownValue::Kind>{
                                          "White wins in ", ShownValue::Kind::WhiteWins},
                                      {"Black wins in ", ShownValue::Kind::BlackWins}}) {
        if (text.substr(0, words.size()) != words)
            continue;
        std::size_t digits = 0;
        const std::optional<int> moves = leadingNumber(text.substr(words.size()), digits);
        if (!moves)
            return std::nullopt;
        // For "White wins in 17" this is 14 characters of words and 2 digits, so 16.
        used = words.size() + digits;
        return ShownValue{kind, 0, *moves};
    }
    return std::nullopt;
}

// What stands between the analysis's comment and a comment of the game's.
constexpr std::string_view kNoteApart = " -- ";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

}  // namespace

// The part of a comment that is not an analysis's value and notes: all of
// it when it begins with no value, the text after kNoteApart when an
// analysis wrote it, the words after a value in men written by others.
std::string otherNote(std::string_view comment) {
    const std::optional<ShownValue> value = commentValue(comment);
    if (!value)
        return std::string(comment);
    // The first separator counts: what stands before it is the analysis's, and a later " -- "
    // stays part of the game's note.
    const std::size_t apart = comment.find(kNoteApart);
    if (apart != std::string_view::npos)
        return std::string(trimmed(comment.substr(apart + kNoteApart.size())));
    // A value in words is one only alone or before the analysis's notes.
    if (value->kind != ShownValue::Kind::Men || comment.find(kBetterNote) != std::string_view::npos)
        return {};
    comment = trimmed(comment);
    // A value in men ends at the first blank, so "+0.35 book move" leaves "book move" and "+0.35"
    // alone leaves nothing.
    const std::size_t space = comment.find_first_of(" \t");
    return space == std::string_view::npos ? std::string()
                                           : std::string(trimmed(comment.substr(space)));
}

GameLine gameLineOf(const GameRecord& record) {
    GameLine line;
    line.rules = record.layout().rules;
    line.side1IsWhite = record.layout().side1IsWhite;
    // The bound is inclusive because there is one more position than plies: a cursor of 0 gives
    // the start alone, and plies after the cursor are left out.
    for (int ply = 0; ply <= record.cursor(); ++ply)
        line.positions.push_back(
            withMover(record.positionAfter(ply), record.side1ToMoveAfter(ply)));
    return line;
}

std::string lineText(const board::Position& start, board::Rules rules,
                     const std::vector<board::Move>& line, const Layout& layout) {
    std::string text;
    board::Position at = start;
    for (const board::Move& move : line) {
        // The legal moves are generated anew at each step, since moveText takes the chosen move
        // together with its alternatives.
        const std::vector<LegalMove> all = legalMoves(at, rules);
        const int index = findRecordMove(all, at, move);
        if (index < 0)
            break;
        if (!text.empty())
            text += ' ';
        text += moveText(all[static_cast<std::size_t>(index)], all, layout);
        at = board::afterMove(at, move);
    }
    return text;
}

std::string annotationComment(const MoveAnalysis& move, const board::Position& before,
                              const Layout& layout) {
    std::string text = describe(move.shown());
    // Only faults get the notes; a good or unmarked move is described by its value alone.
    if (!isFault(move.mark) || !move.hasBest)
        return text;
    // The proven draw is not passed on, as it concerns the position after the move played and not
    // the better one.
    const ShownValue better = shownValue(move.bestValue, move.whiteMoved);
    text += std::string(kBetterNote) + lineText(before, layout.rules, {move.best}, layout) + " (" +
            describe(better) + ")";
    // The refutation begins with the reply, so its notation has to start from the position after
    // the played move.
    const std::string refutation =
        lineText(board::afterMove(before, move.played), layout.rules, move.refutation, layout);
    if (!refutation.empty())
        text += std::string(kRefutationNote) + refutation;
    return text;
}

void annotate(GameHeader& header, const GameAnalysis& analysis, const GameRecord& record) {
    for (std::size_t ply = 0; ply < analysis.moves.size(); ++ply) {
        const MoveAnalysis& move = analysis.moves[ply];
        const int at = static_cast<int>(ply) + 1;
        std::vector<int>& nags = header.nags[at];
        // NAGs 1 to 6 are move marks and are removed, so an old mark does not survive beside the
        // new one; other numbers keep their order.
        nags.erase(std::remove_if(nags.begin(), nags.end(), isMark), nags.end());
        if (move.mark != MoveMark::NoMark)
            nags.insert(nags.begin(), nagOf(move.mark));
        // The lookup above creates an entry when there is none, so an empty list is erased again.
        // The reference nags must not be used after this.
        if (nags.empty())
            header.nags.erase(at);
        const board::Position before = withMover(record.positionAfter(static_cast<int>(ply)),
                                                 record.side1ToMoveAfter(static_cast<int>(ply)));
        std::string comment = annotationComment(move, before, record.layout());
        const auto kept = header.comments.find(at);
        // The old comment is stripped of its analysis part before the new one is put in front, so
        // repeated runs do not pile up values.
        const std::string note = kept == header.comments.end() ? "" : otherNote(kept->second);
        if (!note.empty())
            comment += std::string(kNoteApart) + note;
        header.comments[at] = comment;
    }
}

std::optional<ShownValue> commentValue(std::string_view comment) {
    while (!comment.empty() && std::isspace(static_cast<unsigned char>(comment.front())))
        comment.remove_prefix(1);
    std::size_t used = 0;
    if (const std::optional<ShownValue> worded = wordedValue(comment, used)) {
        const std::string_view rest = comment.substr(used);
        const bool alone = rest.find_first_not_of(" \t") == std::string_view::npos;
        // Words count as a value only when nothing or one of the analysis's own separators
        // follows: "draw by agreement" is a plain comment.
        if (alone || rest.substr(0, kBetterNote.size()) == kBetterNote ||
            rest.substr(0, kNoteApart.size()) == kNoteApart)
            return worded;
        return std::nullopt;
    }
    std::size_t end = 0;
    while (end < comment.size() && !std::isspace(static_cast<unsigned char>(comment[end])))
        ++end;
    std::string_view first = comment.substr(0, end);
    // The note after a fault's value follows a full stop.
    if (end < comment.size() && !first.empty() && first.back() == '.' &&
        comment.substr(end - 1, kBetterNote.size()) == kBetterNote)
        first.remove_suffix(1);
    const std::optional<int> men = readValueComment(first);
    if (!men)
        return std::nullopt;
    return ShownValue{ShownValue::Kind::Men, *men, 0};
}

std::vector<MoveNote> notesOf(const GameHeader& header, int plies) {
    // A negative count gives an empty list.
    std::vector<MoveNote> notes(static_cast<std::size_t>(std::max(plies, 0)));
    for (const auto& [at, nags] : header.nags) {
        // Keys outside 1 to plies would index beyond the list.
        if (at < 1 || at > plies)
            continue;
        for (int nag : nags) {
            if (isMark(nag)) {
                notes[static_cast<std::size_t>(at) - 1].mark = markOfNag(nag);
                // The first mark among the NAGs wins.
                break;
            }
        }
    }
    for (const auto& [at, text] : header.comments) {
        if (at >= 1 && at <= plies)
            notes[static_cast<std::size_t>(at) - 1].value = commentValue(text);
    }
    return notes;
}

std::optional<Annotation> readAnnotation(std::string_view comment) {
    const std::optional<ShownValue> value = commentValue(comment);
    if (!value)
        return std::nullopt;
    Annotation annotation;
    annotation.value = *value;
    annotation.note = otherNote(comment);
    const std::size_t apart = comment.find(kNoteApart);
    // Only the text before the game's note is parsed, so a "Better" in that note is not taken for
    // the analysis's. Without a separator this is the whole comment.
    const std::string_view own = comment.substr(0, apart);
    const std::size_t better = own.find(kBetterNote);
    if (better == std::string_view::npos) {
        // A value in men before words of another program's: not the analysis's.
        const bool alone = annotation.note.empty() || apart != std::string_view::npos;
        // "+0.35" and "+0.35 -- book" are accepted, "+0.35 book" is not.
        return alone ? std::optional<Annotation>(annotation) : std::nullopt;
    }
    std::string_view rest = own.substr(better + kBetterNote.size());
    const std::size_t open = rest.find(" (");
    const std::size_t close = rest.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    annotation.better = std::string(rest.substr(0, open));
    // In "22-18 (+0.10)" open is 5 and close 12, so the 5 characters from 7 on are read. A closing
    // bracket found after open is at least two places on, so the length cannot wrap below zero. A
    // text that is no value leaves betterValue empty without failing the whole.
    annotation.betterValue = commentValue(rest.substr(open + 2, close - open - 2));
    rest.remove_prefix(close + 1);
    if (rest.substr(0, kRefutationNote.size()) == kRefutationNote)
        annotation.refutation = std::string(rest.substr(kRefutationNote.size()));
    while (!annotation.refutation.empty() && annotation.refutation.back() == ' ')
        annotation.refutation.pop_back();
    return annotation;
}

}  // namespace analysis
