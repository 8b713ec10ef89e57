/*
 * Words the faults that the readers report as kinds and data. `reading_error_text` joins place,
 * fault and a remark on guessed rules, and takes the wording of a bad FEN from `fen_error_text`;
 * `load_note_text` joins the two notes about a loaded game, one of which quotes
 * `reading_error_text` in turn. Whole sentences go through translation, with the data filled in
 * afterwards. An empty string means that there is nothing to say, and callers here rely on that
 * when they join parts.
 */
#include "controller/reading_texts.h"

#include <cstring>

#include "core/checkers.h"
#include "i18n/translate.h"
#include "record/record_text.h"

namespace {

std::string number(int n) {
    return std::to_string(n);
}

std::string place_text(const ReadingError& error) {
    if (error.game == 0) {
        return {};
    }
    if (error.line > 0) {
        return format_text(_("game %s, line %s"), number(error.game).c_str(),
                           number(error.line).c_str());
    }
    if (error.move > 0) {
        return format_text(_("game %s, move %s"), number(error.game).c_str(),
                           number(error.move).c_str());
    }
    return format_text(_("game %s"), number(error.game).c_str());
}

std::string fault_text(const ReadingError& error) {
    // The pointer borrows the error's own string, so it holds as long as `error` does.
    const char* token = error.token.c_str();
    switch (error.fault) {
        case ReadingFault::NoFault:
            return {};
        case ReadingFault::UnexpectedCharacter:
            return format_text(_("unexpected '%s'"), token);
        case ReadingFault::CommentNotClosed:
            return _("a comment is not closed");
        case ReadingFault::VariationNotClosed:
            return _("a variation is not closed");
        case ReadingFault::TagMalformed:
            return _("a tag needs a name and a quoted value");
        case ReadingFault::TagNotClosed:
            return format_text(_("the tag %s is not closed"), token);
        case ReadingFault::UnknownGameType:
            return format_text(_("GameType %s is neither Russian (25) nor English (21) draughts"),
                               token);
        case ReadingFault::BadFen:
            // The FEN details are optional: without them the bare word stands in, and the null
            // pointer is not followed.
            return error.fen != nullptr ? fen_error_text(*error.fen) : "FEN";
        case ReadingFault::IllegalMove:
            return format_text(_("illegal move %s"), token);
        case ReadingFault::GameAlreadyOver:
            return format_text(_("the game is already over at %s"), token);
        case ReadingFault::NoGame:
            return _("no game found");
        case ReadingFault::TextWithoutGame:
            return _("The text holds no game.");
        case ReadingFault::TooDense:
            return _("the text holds more games and moves than a text of its size can");
        case ReadingFault::NotReplayed:
            return _("the game could not be replayed");
    }
    // Reached only by a value outside the enumerators; as the switch has no default, a compiler
    // can warn when a new kind is left out.
    return {};
}

// Why a move of a game without GameType was refused under both rules.
std::string untyped_text(int firstRules) {
    // Both texts begin with a space because they are appended straight to the fault. The rules
    // named are the ones tried first, whose error is being shown.
    return firstRules == Checkers::RUSSIAN
               ? _(" (by Russian rules: the game names no GameType, and it is no legal game under "
                   "English rules either)")
               : _(" (by English rules: the game names no GameType, and it is no legal game under "
                   "Russian rules either)");
}

}  // namespace

std::string reading_error_text(const ReadingError& error) {
    const std::string place = place_text(error);
    // The colon appears only when there is a place before it: "game 1, move 3: illegal move
    // c3-d4", but plain "no game found" for game 0.
    std::string text = place.empty() ? fault_text(error) : place + ": " + fault_text(error);
    // Zero means that the remark does not apply; any other value is the rule set passed on.
    if (error.untypedRules != 0) {
        text += untyped_text(error.untypedRules);
    }
    return text;
}

std::string fen_error_text(const FenError& error) {
    std::string fault;
    switch (error.fault) {
        case FenFault::NoFault:
            return {};
        case FenFault::SideToMove:
            fault = _("the side to move must be W or B");
            break;
        case FenFault::UnexpectedField:
            fault = format_text(_("unexpected field \"%s\""), error.item.c_str());
            break;
        case FenFault::BadRange:
            fault = format_text(_("bad range \"%s\""), error.item.c_str());
            break;
        case FenFault::BadSquare:
            fault = format_text(_("bad square \"%s\""), error.item.c_str());
            break;
        case FenFault::SquareTwice:
            fault = format_text(_("square %s given twice"), number(error.square).c_str());
            break;
        case FenFault::ManOnCrowningRow:
            fault = format_text(_("a man on its crowning row at %s"), number(error.square).c_str());
            break;
        case FenFault::TooManyPieces:
            // Each colour has its own full sentence instead of a colour word filled in, so a
            // translation can inflect it freely. Both take the same single %d.
            fault = format_text(error.white
                                    ? _("White has %d pieces, more than the 12 a side starts with")
                                    : _("Black has %d pieces, more than the 12 a side starts with"),
                                error.count);
            break;
    }
    // The fault is appended after formatting, not passed as part of a format, so a percent sign
    // from the quoted item is not read as a placeholder.
    return format_text(_("FEN \"%s\""), error.fen.c_str()) + ": " + fault;
}

std::string file_refusal_text(const FileRefusal& refusal) {
    // Only the message uses this form of the path; `refusal.path` itself stays as it was.
    const std::string path = printable(refusal.path);
    switch (refusal.fault) {
        case FileFault::NoFault:
            return {};
        case FileFault::CannotOpen:
            // `systemError` has to be an errno value kept from the failed call, since errno itself
            // may have changed by now.
            return format_text(_("Cannot open %s: %s"), path.c_str(),
                               std::strerror(refusal.systemError));
        case FileFault::NotRegularFile:
            return format_text(_("Cannot open %s: %s"), path.c_str(),
                               _("it is not a regular file"));
        case FileFault::TooLarge:
            // The limit is in bytes and is shown in whole megabytes, rounded down: 33554432 gives
            // 32. The inner text is a temporary that lives until the outer call has returned, so
            // its c_str() is good for that long.
            return format_text(_("Cannot open %s: %s"), path.c_str(),
                               format_text(_("it is larger than %d MB"),
                                           static_cast<int>(refusal.limit / (1024 * 1024)))
                                   .c_str());
        case FileFault::CannotSave:
            return format_text(_("Cannot save %s: %s"), path.c_str(),
                               std::strerror(refusal.systemError));
        case FileFault::ReadOnly:
            return format_text(_("Cannot save %s: %s"), path.c_str(),
                               _("the file is read-only; save the game under another name"));
    }
    return {};
}

std::string rules_guessed_text(const LoadNote& note) {
    if (!note.rulesGuessed) {
        return {};
    }
    // `currentRules` are the rules that failed, so the game was read by the other set: Russian
    // here gives the sentence that names English as the rules used.
    return note.currentRules == Checkers::RUSSIAN
               ? _("The game names no GameType and is not legal under Russian rules: it was read "
                   "by English rules.")
               : _("The game names no GameType and is not legal under English rules: it was read "
                   "by Russian rules.");
}

std::string refused_games_text(const LoadNote& note) {
    if (note.refused == 0) {
        return {};
    }
    // The plural form follows the number refused, not the total. With game 2 read and 1 of 3
    // refused it begins "Game 2 of the text was read; 1 game of 3 could not be read". Arguments
    // are matched by order, so both forms must keep the placeholders in the same sequence.
    return format_text(ngettext("Game %d of the text was read; %d game of %d could not be read "
                                "(%s).",
                                "Game %d of the text was read; %d games of %d could not be "
                                "read (%s).",
                                static_cast<unsigned long>(note.refused)),
                       note.loadedNumber, note.refused, note.games,
                       reading_error_text(note.firstRefusal).c_str());
}

std::string load_note_text(const LoadNote& note) {
    const std::string guessed = rules_guessed_text(note);
    const std::string refused = refused_games_text(note);
    // The line break is put in only when both notes exist; otherwise the sum is the one that is
    // there, or empty.
    return guessed.empty() || refused.empty() ? guessed + refused : guessed + "\n" + refused;
}
