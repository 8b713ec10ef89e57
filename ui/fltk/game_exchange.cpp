/*
 * Moves games and positions between the board and the clipboard as text. Both copy functions go
 * through put_on_clipboard, which also leaves the text and the clipboard's owner with the main
 * window. request_paste hands that owner to the receiving side, and when the outcome is Own it
 * takes the stored text instead of a received one. Whatever text results goes to paste_received,
 * which tries it as a collection first and as a single game after that.
 */
#include "fltk/game_exchange.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

#include <ctime>

#include "controller/game_text.h"
#include "controller/reading_texts.h"
#include "fltk/clipboard_text.h"
#include "fltk/fl_board.h"
#include "fltk/game_files.h"
#include "fltk/main_window.h"
#include "fltk/menu.h"
#include "fltk/message_box.h"
#include "fltk/person_name.h"
#include "i18n/translate.h"

namespace {}  // namespace

std::string today_as_pdn_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "";
    // When the local time cannot be had, text stays empty and so does the date returned.
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    }
    return text;
}

namespace {

void put_on_clipboard(const std::string& text) {
    const int length = static_cast<int>(text.size());
    // In FLTK 1 is the clipboard and 0 the primary selection.
    Fl::copy(text.c_str(), length, 1);
    Fl::copy(text.c_str(), length, 0);
    if (MainWindow* window = main_window()) {
        // Asked for after both copies, so that the owner noted is the one that they produced.
        window->set_own_copy(text, clipboard_owner());
    }
}

}  // namespace

void copy_game(const CheckersBoard& board) {
    put_on_clipboard(game_as_pdn(board, today_as_pdn_date(), person_name()));
}

void copy_position(const CheckersBoard& board) {
    put_on_clipboard(position_as_fen(board));
}

void request_paste(Fl_Board& board) {
    const MainWindow* window = main_window();
    const ClipboardText got =
        receive_clipboard_text(window != nullptr ? window->own_copy_owner() : 0);
    switch (got.outcome) {
        case ClipboardText::Text:
            paste_received(board, got.text);
            break;
        case ClipboardText::Own:
            // Without a window the empty text ends in the "holds no text" message.
            paste_received(board, main_window() != nullptr ? main_window()->own_copy() : "");
            break;
        case ClipboardText::NoText:
            paste_received(board, "");
            break;
        case ClipboardText::TooLarge:
            show_message(format_text(
                _("Paste game: %s"),
                _("The clipboard holds more than 64 MB of text: the paste is refused.")));
            break;
        case ClipboardText::NoAnswer:
            show_message(format_text(_("Paste game: %s"),
                                     _("The clipboard's owner did not hand its text over.")));
            break;
    }
    board.redraw();
}

// A text of several games counts as handled once open_pasted_collection returns true, even if the
// person then chose none.
void paste_received(CheckersBoard& board, const std::string& text) {
    ReadingError error;
    LoadNote note;
    if (text.empty()) {
        show_message(format_text(_("Paste game: %s"), _("The clipboard holds no text.")));
    } else if (open_pasted_collection(text)) {
        return;
    } else if (!board.load_game(text, error, note)) {
        // The message comes from the pasted text: never a format.
        show_message(format_text(_("Paste game: %s"), reading_error_text(error).c_str()));
    } else {
        // Only after a successful load: a refused text leaves the board's file and collection as
        // they were.
        forget_game_file();
        if (!note.empty()) {
            show_message(format_text(_("Paste game: %s"), load_note_text(note).c_str()));
        }
    }
}
