// The clipboard's text received over X11 by the program itself: the
// toolkit's own transfer breaks on large texts. Any size the owner offers,
// incremental transfers included, is received whole up to a limit.
#ifndef CHECKERS_UI_CLIPBOARD_TEXT_H
#define CHECKERS_UI_CLIPBOARD_TEXT_H

#include <cstddef>
#include <string>

// The largest paste taken: 64 MB.
constexpr std::size_t kPasteLimit = std::size_t{64} * 1024 * 1024;

struct ClipboardText {
    enum Outcome {
        Text,      // text holds the clipboard's text, whole
        Own,       // this program owns the clipboard: its own copy holds the text
        NoText,    // no owner, or one that offers no text
        TooLarge,  // more than the limit: nothing is kept
        NoAnswer,  // the owner stopped answering, or the display could not be reached
    };
    Outcome outcome = NoText;
    std::string text;
};

// Notes, right after the toolkit has put this program's text on the
// clipboard, which window holds it, so that a paste of it is told as Own.
void note_own_copy();

// Asks the owner of the CLIPBOARD selection for its text (UTF8_STRING, else
// STRING) and waits for it.
ClipboardText receive_clipboard_text(std::size_t limit = kPasteLimit);

#endif
