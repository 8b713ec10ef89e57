/*
 * Words analysis values for the user, and rebuilds an annotated comment from its parsed parts in
 * the current language. shown_comment uses value_words for both the value of the move played and
 * that of the better one, so they read alike.
 */
#include "controller/value_words.h"

#include "analysis/game_annotation.h"
#include "i18n/translate.h"

std::string value_words(const analysis::ShownValue& shown) {
    switch (shown.kind) {
        case analysis::ShownValue::Kind::WhiteWins:
            return format_text(C_("mistakes", "White wins in %d"), shown.moves);
        case analysis::ShownValue::Kind::BlackWins:
            return format_text(C_("mistakes", "Black wins in %d"), shown.moves);
        case analysis::ShownValue::Kind::Draw:
            return C_("mistakes", "draw");
        case analysis::ShownValue::Kind::Men:
            break;
    }
    return analysis::menText(shown.centimen);
}

std::string shown_comment(const std::string& comment) {
    const std::optional<analysis::Annotation> annotation = analysis::readAnnotation(comment);
    // Text that does not parse as an annotation, such as a person's own remark, is returned
    // untouched.
    if (!annotation) {
        return comment;
    }
    std::string text = value_words(annotation->value);
    if (!annotation->better.empty()) {
        // A better move can be recorded without a value, which then shows as "?". The refutation
        // is added only together with a better move.
        const std::string better =
            annotation->betterValue ? value_words(*annotation->betterValue) : "?";
        text +=
            ". " + format_text(_("Better %s (%s)."), annotation->better.c_str(), better.c_str());
        if (!annotation->refutation.empty()) {
            text += " " + format_text(_("Refutation: %s."), annotation->refutation.c_str());
        }
    }
    if (!annotation->note.empty()) {
        text += " -- " + annotation->note;
    }
    return text;
}
