/*
 * Turns a refusal, held as a kind and its data, into one line of English. A reading error is
 * worded in up to three parts: where it stands, what is wrong, and a note on the rules tried when
 * the game named none. A refused FEN goes through the other overload of describe, whose text
 * becomes the middle part. Nothing here shortens or escapes the stored tokens, so they must have
 * been through quoted() before they are put in an error.
 */
#include "record/reading_error.h"

#include "core/checkers.h"
#include "record/record_text.h"

namespace {

// Any value other than RUSSIAN reads as English, so 0 must be ruled out by the caller.
const char* rulesWord(int rules) {
    return rules == Checkers::RUSSIAN ? "Russian" : "English";
}

std::string place(const ReadingError& error) {
    // Without a game number the line and move are dropped too, and the message starts at the
    // fault.
    if (error.game == 0) {
        return {};
    }
    std::string text = "game " + std::to_string(error.game);
    if (error.line > 0) {
        text += ", line " + std::to_string(error.line);
    } else if (error.move > 0) {
        text += ", move " + std::to_string(error.move);
    }
    return text + ": ";
}

std::string fault(const ReadingError& error) {
    switch (error.fault) {
        case ReadingFault::NoFault:
            return {};
        case ReadingFault::UnexpectedCharacter:
            return "unexpected '" + error.token + "'";
        case ReadingFault::CommentNotClosed:
            return "a comment is not closed";
        case ReadingFault::VariationNotClosed:
            return "a variation is not closed";
        case ReadingFault::TagMalformed:
            return "a tag needs a name and a quoted value";
        case ReadingFault::TagNotClosed:
            return "the tag " + error.token + " is not closed";
        case ReadingFault::UnknownGameType:
            return "GameType " + error.token + " is neither Russian (25) nor English (21) draughts";
        case ReadingFault::BadFen:
            // The pointer may be null even for BadFen; the bare word then stands in for the
            // details.
            return error.fen != nullptr ? describe(*error.fen) : "FEN";
        case ReadingFault::IllegalMove:
            return "illegal move " + error.token;
        case ReadingFault::GameAlreadyOver:
            return "the game is already over at " + error.token;
        case ReadingFault::NoGame:
            return "no game found";
        case ReadingFault::TextWithoutGame:
            return "The text holds no game.";
        case ReadingFault::TooDense:
            return "the text holds more games and moves than a text of its size can";
        case ReadingFault::NotReplayed:
            return "the game could not be replayed";
    }
    // Reached only by a value outside the enumeration; with no default case, a compiler can warn
    // of a kind left unworded.
    return {};
}

}  // namespace

std::string quoted(const std::string& text, std::size_t limit) {
    // The cut comes first, so the limit applies to the text before printable() changes it.
    return printable(oneLine(text, limit));
}

std::string describe(const FenError& error) {
    const std::string shown = "FEN \"" + error.fen + "\": ";
    switch (error.fault) {
        case FenFault::NoFault:
            return {};
        case FenFault::SideToMove:
            return shown + "the side to move must be W or B";
        case FenFault::UnexpectedField:
            return shown + "unexpected field \"" + error.item + "\"";
        case FenFault::BadRange:
            return shown + "bad range \"" + error.item + "\"";
        case FenFault::BadSquare:
            return shown + "bad square \"" + error.item + "\"";
        case FenFault::SquareTwice:
            return shown + "square " + std::to_string(error.square) + " given twice";
        case FenFault::ManOnCrowningRow:
            return shown + "a man on its crowning row at " + std::to_string(error.square);
        case FenFault::TooManyPieces:
            return shown + (error.white ? "White" : "Black") + " has " +
                   std::to_string(error.count) + " pieces, more than the 12 a side starts with";
    }
    return {};
}

std::string describe(const ReadingError& error) {
    std::string text = place(error) + fault(error);
    // Relies on neither rules constant being 0, which here means that no note is due.
    if (error.untypedRules != 0) {
        const int other =
            error.untypedRules == Checkers::RUSSIAN ? Checkers::ENGLISH : Checkers::RUSSIAN;
        // The first literal is made a std::string because two char pointers cannot be joined with
        // +.
        text += std::string(" (by ") + rulesWord(error.untypedRules) +
                " rules: the game names no GameType, and it is no legal game under " +
                rulesWord(other) + " rules either)";
    }
    return text;
}
