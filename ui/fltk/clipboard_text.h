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

// The window that holds the clipboard (0 for none). Noted right after the
// toolkit has put this program's text there, it tells a paste of that text
// as Own.
unsigned long clipboard_owner();

// Asks the owner of the CLIPBOARD selection for its text (UTF8_STRING, else
// STRING) and waits for it; Own when the owner is still `ownCopyOwner`.
ClipboardText receive_clipboard_text(unsigned long ownCopyOwner, std::size_t limit = kPasteLimit);

#endif
